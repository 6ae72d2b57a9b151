// The verbose report: the grammar listing, the cross-references and every state.
#include <gtest/gtest.h>

#include <string>

#include "support/marker_skeletons.h"
#include "support/sandbox.h"

namespace {

// Runs pelko++ -v on the grammar with empty skeletons and returns the report.
std::string report_of(const std::string& grammar, std::string* err = nullptr) {
  Sandbox box;
  RunResult run = run_grammar(box, grammar, {"-v"});
  // EXPECT rather than ASSERT: a failed run is shown with its standard error, and the report that
  // was written is still read.
  EXPECT_EQ(run.status, 0) << run.err;
  // err is optional. Conflict totals go to standard error and not to the report, so only tests
  // that check them pass a pointer.
  if (err != nullptr) *err = run.err;
  // test.out is the report written for test.y.
  return box.read("test.out");
}

// No conflicts: the report starts with the grammar. An empty rule; a consistent state
// with a reduction and a goto (and no shift block); the final and termination states.
TEST(Report, SmallGrammarInFull) {
  // %name keeps the default-name notice off standard error. Terminals show their codes: $ as -1,
  // 'a' as its character code 97, and error as 256. State 0 has no item lines; it reduces the
  // empty rule 1 by default and goes to state 1 on list. States 4 and 5 take the end marker and
  // accept.
  EXPECT_EQ(report_of("%name t\n%%\nlist: | list item ;\nitem: 'a' ;\n"),
            "\n"
            "Grammar\n"
            "rule 1    list ->\t\t/* empty */\n"
            "rule 2    list -> list item\n"
            "rule 3    item -> 'a'\n"
            "\n"
            "Terminals, with rules where they appear\n"
            "\n"
            "$ (-1)\n"
            "'a' (97) 3\n"
            "error (256)\n"
            "\n"
            "Nonterminals, with rules where they appear\n"
            "\n"
            "list (4)\n"
            "    on left: 1 2, on right: 2\n"
            "item (5)\n"
            "    on left: 3, on right: 2\n"
            "\n"
            "\n"
            "state 0\n"
            "\n"
            "    $default\treduce using rule 1 (list)\n"
            "\n"
            "    list\tgo to state 1\n"
            "\n"
            "\n"
            "\n"
            "state 1\n"
            "\n"
            "    list  ->  list . item   (rule 2)\n"
            "\n"
            "    $   \tgo to state 4\n"
            "    'a' \tshift, and go to state 2\n"
            "\n"
            "    item\tgo to state 3\n"
            "\n"
            "\n"
            "\n"
            "state 2\n"
            "\n"
            "    item  ->  'a' .   (rule 3)\n"
            "\n"
            "    $default\treduce using rule 3 (item)\n"
            "\n"
            "\n"
            "\n"
            "state 3\n"
            "\n"
            "    list  ->  list item .   (rule 2)\n"
            "\n"
            "    $default\treduce using rule 2 (list)\n"
            "\n"
            "\n"
            "\n"
            "state 4\n"
            "\n"
            "    $   \tgo to state 5\n"
            "\n"
            "\n"
            "\n"
            "state 5\n"
            "\n"
            "    $default\taccept\n");
}

// A name over 50 characters puts its number on the next line; rule lists wrap before
// they pass 65 columns.
TEST(Report, CrossReferencesWrap) {
  // The name has 56 characters, more than 50, so its number (258) and its rules 3 and 24 go on the
  // next line, indented four spaces.
  const std::string name = "A_TOKEN_NAME_THAT_IS_LONGER_THAN_FIFTY_CHARACTERS_IN_ALL";
  // x has 21 alternatives, rules 4 to 24, so its on-left list wraps. The rest of that list and ",
  // on right: 1 2" continue on a second line indented four spaces.
  std::string report =
      report_of("%name t\n%token " + name + "\n%%\ns: x | s x | '(' " + name +
                " ')' ;\n"
                "x: 'a' | 'b' | 'c' | 'd' | 'e' | 'f' | 'g' | 'h' | 'i' | 'j' | 'k' | 'l' | 'm'"
                " | 'n' | 'o' | 'p' | 'q' | 'r' | 's' | 't' | " +
                name + " ;\n");
  // The slice runs from the Terminals heading to the blank line before state 0, leaving out both
  // the grammar listing and the states.
  size_t begin = report.find("\nTerminals");
  size_t end = report.find("\n\nstate 0");
  ASSERT_NE(end, std::string::npos);
  EXPECT_EQ(report.substr(begin, end - begin),
            "\n"
            "Terminals, with rules where they appear\n"
            "\n"
            "$ (-1)\n"
            "'(' (40) 3\n"
            "')' (41) 3\n"
            "'a' (97) 4\n"
            "'b' (98) 5\n"
            "'c' (99) 6\n"
            "'d' (100) 7\n"
            "'e' (101) 8\n"
            "'f' (102) 9\n"
            "'g' (103) 10\n"
            "'h' (104) 11\n"
            "'i' (105) 12\n"
            "'j' (106) 13\n"
            "'k' (107) 14\n"
            "'l' (108) 15\n"
            "'m' (109) 16\n"
            "'n' (110) 17\n"
            "'o' (111) 18\n"
            "'p' (112) 19\n"
            "'q' (113) 20\n"
            "'r' (114) 21\n"
            "'s' (115) 22\n"
            "'t' (116) 23\n"
            "error (256)\n"
            "A_TOKEN_NAME_THAT_IS_LONGER_THAN_FIFTY_CHARACTERS_IN_ALL\n"
            "    (258) 3 24\n"
            "\n"
            "Nonterminals, with rules where they appear\n"
            "\n"
            "s (26)\n"
            "    on left: 1 2 3, on right: 2\n"
            "x (27)\n"
            "    on left: 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23\n"
            "    24, on right: 1 2\n");
}

// Precedence settles some conflicts (reported as it goes), leaves a dangling else
// unresolved, makes '<' an error, and removes shifts whose block stays.
TEST(Report, ConflictsAndPrecedence) {
  // '+' is declared after '<', so it has the higher precedence. In state 8, after e '<' e, the
  // nonassociative '<' becomes an error and the higher '+' is shifted. In state 9, after e '+' e,
  // the lower '<' reduces and the left-associative '+' reduces too. The 'x' after 'i' s has no
  // precedence, so state 4 keeps the shift and lists the reduction in brackets.
  std::string err;
  EXPECT_EQ(report_of("%name t\n%nonassoc '<'\n%left '+'\n%%\n"
                      "s: e | 'i' s | 'i' s 'x' s ;\ne: e '+' e | e '<' e | 'n' ;\n",
                      &err),
            "Conflict in state 8 between rule 5 and token '<' resolved as an error.\n"
            "Conflict in state 8 between rule 5 and token '+' resolved as shift.\n"
            "Conflict in state 9 between rule 4 and token '<' resolved as reduce.\n"
            "Conflict in state 9 between rule 4 and token '+' resolved as reduce.\n"
            "State 4 contains 1 shift/reduce conflict.\n"
            "\n"
            "Grammar\n"
            "rule 1    s -> e\n"
            "rule 2    s -> 'i' s\n"
            "rule 3    s -> 'i' s 'x' s\n"
            "rule 4    e -> e '+' e\n"
            "rule 5    e -> e '<' e\n"
            "rule 6    e -> 'n'\n"
            "\n"
            "Terminals, with rules where they appear\n"
            "\n"
            "$ (-1)\n"
            "'+' (43) 4\n"
            "'<' (60) 5\n"
            "'i' (105) 2 3\n"
            "'n' (110) 6\n"
            "'x' (120) 3\n"
            "error (256)\n"
            "\n"
            "Nonterminals, with rules where they appear\n"
            "\n"
            "s (8)\n"
            "    on left: 1 2 3, on right: 2 3\n"
            "e (9)\n"
            "    on left: 4 5 6, on right: 1 4 5\n"
            "\n"
            "\n"
            "state 0\n"
            "\n"
            "    'i' \tshift, and go to state 1\n"
            "    'n' \tshift, and go to state 2\n"
            "\n"
            "    s   \tgo to state 11\n"
            "    e   \tgo to state 3\n"
            "\n"
            "\n"
            "\n"
            "state 1\n"
            "\n"
            "    s  ->  'i' . s   (rule 2)\n"
            "    s  ->  'i' . s 'x' s   (rule 3)\n"
            "\n"
            "    'i' \tshift, and go to state 1\n"
            "    'n' \tshift, and go to state 2\n"
            "\n"
            "    s   \tgo to state 4\n"
            "    e   \tgo to state 3\n"
            "\n"
            "\n"
            "\n"
            "state 2\n"
            "\n"
            "    e  ->  'n' .   (rule 6)\n"
            "\n"
            "    $default\treduce using rule 6 (e)\n"
            "\n"
            "\n"
            "\n"
            "state 3\n"
            "\n"
            "    s  ->  e .   (rule 1)\n"
            "    e  ->  e . '+' e   (rule 4)\n"
            "    e  ->  e . '<' e   (rule 5)\n"
            "\n"
            "    '<' \tshift, and go to state 5\n"
            "    '+' \tshift, and go to state 6\n"
            "\n"
            "    $default\treduce using rule 1 (s)\n"
            "\n"
            "\n"
            "\n"
            "state 4\n"
            "\n"
            "    s  ->  'i' s .   (rule 2)\n"
            "    s  ->  'i' s . 'x' s   (rule 3)\n"
            "\n"
            "    'x' \tshift, and go to state 7\n"
            "\n"
            "    'x' \t[reduce using rule 2 (s)]\n"
            "    $default\treduce using rule 2 (s)\n"
            "\n"
            "\n"
            "\n"
            "state 5\n"
            "\n"
            "    e  ->  e '<' . e   (rule 5)\n"
            "\n"
            "    'n' \tshift, and go to state 2\n"
            "\n"
            "    e   \tgo to state 8\n"
            "\n"
            "\n"
            "\n"
            "state 6\n"
            "\n"
            "    e  ->  e '+' . e   (rule 4)\n"
            "\n"
            "    'n' \tshift, and go to state 2\n"
            "\n"
            "    e   \tgo to state 9\n"
            "\n"
            "\n"
            "\n"
            "state 7\n"
            "\n"
            "    s  ->  'i' s 'x' . s   (rule 3)\n"
            "\n"
            "    'i' \tshift, and go to state 1\n"
            "    'n' \tshift, and go to state 2\n"
            "\n"
            "    s   \tgo to state 10\n"
            "    e   \tgo to state 3\n"
            "\n"
            "\n"
            "\n"
            "state 8\n"
            "\n"
            "    e  ->  e . '+' e   (rule 4)\n"
            "    e  ->  e . '<' e   (rule 5)\n"
            "    e  ->  e '<' e .   (rule 5)\n"
            "\n"
            "    '+' \tshift, and go to state 6\n"
            "\n"
            "    '<' \terror (nonassociative)\n"
            "\n"
            "    $default\treduce using rule 5 (e)\n"
            "\n"
            "\n"
            "\n"
            "state 9\n"
            "\n"
            "    e  ->  e . '+' e   (rule 4)\n"
            "    e  ->  e '+' e .   (rule 4)\n"
            "    e  ->  e . '<' e   (rule 5)\n"
            "\n"
            "\n"
            "    $default\treduce using rule 4 (e)\n"
            "\n"
            "\n"
            "\n"
            "state 10\n"
            "\n"
            "    s  ->  'i' s 'x' s .   (rule 3)\n"
            "\n"
            "    $default\treduce using rule 3 (s)\n"
            "\n"
            "\n"
            "\n"
            "state 11\n"
            "\n"
            "    $   \tgo to state 12\n"
            "\n"
            "\n"
            "\n"
            "state 12\n"
            "\n"
            "    $   \tgo to state 13\n"
            "\n"
            "\n"
            "\n"
            "state 13\n"
            "\n"
            "    $default\taccept\n");
  // Only the total goes to standard error; the resolution lines and the per-state count appear in
  // the report alone, before the Grammar heading.
  EXPECT_EQ(err, "test.y contains 1 shift/reduce conflict.\n");
}

// Kernel items of rules of several lengths, with the dot before, between and after
// several names, next to items of other rules and after a rule removed as useless; a
// long report is written whole.
TEST(Report, KernelItemsAtEveryDotPosition) {
  // w: 'x' w never ends, so w and rule 4 are useless, while u's rule keeps number 5. After 'a'
  // 'b', one state holds items of both s and u.
  std::string grammar =
      "%name t\n%%\ns: 'a' 'b' 'c' 'd' | 'a' 'b' 'e' | 'a' u | w ;\n"
      "u: 'b' 'f' 'g' ;\nw: 'x' w ;\n";
  std::string report = report_of(grammar);
  // Fragments that end in a blank line also show that the item is the state's only kernel item. A
  // miss prints the fragment and the whole report.
  for (const char* items :
       {"    s  ->  'a' . 'b' 'c' 'd'   (rule 1)\n"
        "    s  ->  'a' . 'b' 'e'   (rule 2)\n"
        "    s  ->  'a' . u   (rule 3)\n",
        "    s  ->  'a' 'b' . 'c' 'd'   (rule 1)\n"
        "    s  ->  'a' 'b' . 'e'   (rule 2)\n"
        "    u  ->  'b' . 'f' 'g'   (rule 5)\n",
        "    s  ->  'a' 'b' 'c' . 'd'   (rule 1)\n\n",
        "    s  ->  'a' 'b' 'c' 'd' .   (rule 1)\n\n", "    u  ->  'b' 'f' 'g' .   (rule 5)\n\n"})
    EXPECT_NE(report.find(items), std::string::npos) << items << report;

  // many states with long kernels: the report passes any block size in one piece
  std::string long_rules = "%name t\n%%\ns:";
  // 200 alternatives 'a' 'b' 'c' nK make rules 1 to 200, and the nK rules are 201 to 400. After
  // 'a' 'b' 'c', one state holds all 200 kernel items.
  for (int k = 0; k < 200; ++k)
    long_rules += (k == 0 ? " " : " | ") + std::string("'a' 'b' 'c' n") + std::to_string(k);
  long_rules += " ;\n";
  for (int k = 0; k < 200; ++k) long_rules += "n" + std::to_string(k) + ": 'x' ;\n";
  report = report_of(long_rules);
  EXPECT_NE(report.find("    s  ->  'a' 'b' 'c' . n0   (rule 1)\n"
                        "    s  ->  'a' 'b' 'c' . n1   (rule 2)\n"),
            std::string::npos);
  // Every nK starts with 'x', so the last kernel item is followed by a blank line and then the
  // shift on 'x'.
  EXPECT_NE(report.find("    s  ->  'a' 'b' 'c' . n199   (rule 200)\n\n    'x' \tshift"),
            std::string::npos);
  // The report must end with the accept line, so nothing was dropped at its end.
  const std::string last = "\n\n    $default\taccept\n";
  EXPECT_EQ(report.substr(report.size() - last.size()), last);

  // item lines of hundreds of characters
  const std::string name(150, 'n');
  // Nonterminal names of 150 and 151 characters give item lines of more than 300 characters. The
  // dot is checked before, between and after the symbols.
  report = report_of("%name t\n%%\n" + name + ": 'a' " + name + "x 'b' ;\n" + name + "x: 'c' ;\n");
  for (const std::string& items : {"    " + name + "  ->  'a' . " + name + "x 'b'   (rule 1)\n",
                                   "    " + name + "  ->  'a' " + name + "x . 'b'   (rule 1)\n",
                                   "    " + name + "  ->  'a' " + name + "x 'b' .   (rule 1)\n"})
    EXPECT_NE(report.find(items), std::string::npos) << items << report;
}

// Transition lines of grammars whose states are entered about once each (one operator) and
// several times each (twenty operators, each followed by a state that shifts every operand):
// names shorter than four columns are padded, longer ones (also past any block of text) are
// kept whole; "$" stands for the end; tokens shift, nonterminals go to. The line of a state
// entered from several states is the same in each.
struct Operators {
  // name titles the test instance; count is how many of the twenty operators get an alternative s
  // op e.
  const char* name;
  int count;
};

class TransitionLines : public testing::TestWithParam<Operators> {};

TEST_P(TransitionLines, OfShortAndLongNames) {
  const std::string token(300, 'T');
  const std::string nonterminal(300, 'l');
  const std::string operators[] = {"'+'", "'-'", "'*'", "'/'", "'%'", "'^'", "'&'",
                                   "'|'", "'<'", "'>'", "'='", "'@'", "'!'", "'~'",
                                   "'?'", "':'", "'.'", "','", "';'", "'#'"};
  // Tokens of one, three, four, five and 300 characters cover padding and long names. e also
  // derives a 300-character nonterminal that in turn derives 'y'.
  std::string grammar = "%name t\n%token A BBB CCCC DDDDD " + token + "\n%%\ns: e";
  for (int k = 0; k < GetParam().count; ++k) grammar += " | s " + operators[k] + " e";
  grammar += " ;\ne: A | BBB | CCCC | DDDDD | " + token + " | '(' s ')' | " + nonterminal + " ;\n" +
             nonterminal + ": 'y' ;\n";
  const std::string report = report_of(grammar);

  // The same text is expected for both counts, so state 0 does not depend on how many operators
  // there are. Its seven shifts go to states 1 to 7, then s, e and the long nonterminal go to 8, 9
  // and 10.
  const std::string state0 =
      "state 0\n\n"
      "    A   \tshift, and go to state 1\n"
      "    BBB \tshift, and go to state 2\n"
      "    CCCC\tshift, and go to state 3\n"
      "    DDDDD\tshift, and go to state 4\n"
      "    " +
      token +
      "\tshift, and go to state 5\n"
      "    '(' \tshift, and go to state 6\n"
      "    'y' \tshift, and go to state 7\n"
      "\n"
      "    s   \tgo to state 8\n"
      "    e   \tgo to state 9\n"
      "    " +
      nonterminal + "\tgo to state 10\n\n";
  EXPECT_NE(report.find(state0), std::string::npos) << report;
  // The $ and '+' lines are only searched for, since their target states depend on count.
  EXPECT_NE(report.find("\n    $   \tgo to state "), std::string::npos) << report;
  EXPECT_NE(report.find("\n    '+' \tshift, and go to state "), std::string::npos) << report;
  // entered from the first state, after each operator and after '('
  const std::string into10 = "\n    " + nonterminal + "\tgo to state 10\n";
  // count + 2 occurrences are expected: 3 with one operator, 22 with twenty.
  int count = 0;
  // Searching again from at + 1 finds the next occurrence, so no line is counted twice.
  for (size_t at = report.find(into10); at != std::string::npos; at = report.find(into10, at + 1))
    ++count;
  EXPECT_EQ(count, GetParam().count + 2);
}

// The name generator titles the instances EnteredOnce and EnteredOften from Operators::name rather
// than by index.
INSTANTIATE_TEST_SUITE_P(Report, TransitionLines,
                         testing::Values(Operators{"EnteredOnce", 1},
                                         Operators{"EnteredOften", 20}),
                         [](const testing::TestParamInfo<Operators>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
