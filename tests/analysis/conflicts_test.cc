// Conflict resolution by precedence, the conflict counts and summaries, and the reduction
// lines of the report.
#include "analysis/conflicts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/lookaheads.h"
#include "analysis/lr0.h"
#include "reader/grammar.h"
#include "support/case_names.h"
#include "support/marker_skeletons.h"
#include "support/pipeline.h"
#include "support/sandbox.h"

namespace {

using Lines = std::vector<std::string>;

// One line per inconsistent state with a reduction: "state: shifts (0 for removed ones) |
// rule: tokens | ... [errors: tokens] [conflict]".
Lines describe_resolution() {
  Lines lines;
  for (int s = 0; s < nstates; ++s) {
    if (state_consistent[s] || reductions_of_state[s].empty()) continue;
    std::string line = std::to_string(s) + ":";
    for (int successor : shifts_of_state[s])
      line += " " + (successor == 0 ? "0" : sym_names[state_symbol[successor]]);
    for (int row = state_lookaheads[s]; row < state_lookaheads[s + 1]; ++row)
      line += " | " + std::to_string(lookahead_rule[row]) + ": " +
              token_names(lookahead_sets.data() + row * tokenset_words);
    if (!nonassoc_errors[s].empty()) {
      line += " | errors:";
      for (int token : nonassoc_errors[s]) line += " " + sym_names[token];
    }
    if (state_has_conflict[s]) line += " | conflict";
    lines.push_back(line);
  }
  return lines;
}

struct Resolution {
  std::string grammar;
  Lines states;
  std::string report;  // the resolution lines
  bool remain;
};

class Resolve : public testing::TestWithParam<Resolution> {};

TEST_P(Resolve, SettlesWhatPrecedenceCan) {
  ReportCapture report;
  analyse(GetParam().grammar);
  EXPECT_EQ(describe_resolution(), GetParam().states);
  EXPECT_EQ(report.text(), GetParam().report);
  EXPECT_EQ(conflicts_remain, GetParam().remain);
}

TEST_P(Resolve, WritesNoLinesWithoutTheReport) {
  analyse(GetParam().grammar);
  EXPECT_EQ(describe_resolution(), GetParam().states);
}

INSTANTIATE_TEST_SUITE_P(
    Conflicts, Resolve,
    testing::Values(
        // no precedence: the conflict stays
        Resolution{"%%\ne: e '+' e | 'n' ;\n", {"4: '+' | 1: $ '+' | conflict"}, "", true},
        Resolution{"%left '+'\n%%\ne: e '+' e | 'n' ;\n",
                   {"4: 0 | 1: $ '+'"},
                   "Conflict in state 4 between rule 1 and token '+' resolved as reduce.\n",
                   false},
        Resolution{"%right '+'\n%%\ne: e '+' e | 'n' ;\n",
                   {"4: '+' | 1: $"},
                   "Conflict in state 4 between rule 1 and token '+' resolved as shift.\n",
                   false},
        Resolution{"%nonassoc '<'\n%%\ne: e '<' e | 'n' ;\n",
                   {"4: 0 | 1: $ | errors: '<'"},
                   "Conflict in state 4 between rule 1 and token '<' resolved as an error.\n",
                   false},
        // levels: '*' binds tighter than '+'
        Resolution{"%left '+'\n%left '*'\n%%\ne: e '+' e | e '*' e | 'n' ;\n",
                   {"5: 0 '*' | 1: $ '+'", "6: 0 0 | 2: $ '+' '*'"},
                   "Conflict in state 5 between rule 1 and token '+' resolved as reduce.\n"
                   "Conflict in state 5 between rule 1 and token '*' resolved as shift.\n"
                   "Conflict in state 6 between rule 2 and token '+' resolved as reduce.\n"
                   "Conflict in state 6 between rule 2 and token '*' resolved as reduce.\n",
                   false},
        // a token with precedence against a rule without: nothing is settled
        Resolution{"%left '+'\n%token N\n%%\ne: e '+' e %prec N | N ;\n",
                   {"4: '+' | 1: $ '+' | conflict"},
                   "",
                   true},
        // a rule with precedence against a token without: that token stays a conflict
        Resolution{"%left '+'\n%%\ne: e '+' e | e '-' e | 'n' ;\n",
                   {"5: 0 '-' | 1: $ '+' '-' | conflict", "6: '+' '-' | 2: $ '+' '-' | conflict"},
                   "Conflict in state 5 between rule 1 and token '+' resolved as reduce.\n",
                   true},
        // two rows settle nonassociative tokens: the first row's come first
        Resolution{"%nonassoc '<' '>'\n%%\n"
                   "s: a '>' | b '<' | 'q' '<' | 'q' '>' ;\n"
                   "a: 'q' %prec '<' ;\nb: 'q' %prec '<' ;\n",
                   {"1: 0 0 | 5:  | 6:  | errors: '>' '<'"},
                   "Conflict in state 1 between rule 5 and token '>' resolved as an error.\n"
                   "Conflict in state 1 between rule 6 and token '<' resolved as an error.\n",
                   false},
        // a token one row settles is no longer shifted for the next row
        Resolution{"%left '+'\n%left '*'\n%%\n"
                   "s: x '+' | y '+' | 'c' '+' 'd' ;\nx: 'c' %prec '*' ;\ny: 'c' %prec '*' ;\n",
                   {"1: 0 | 4: '+' | 5: '+' | conflict"},
                   "Conflict in state 1 between rule 4 and token '+' resolved as reduce.\n",
                   true}),
    named_by(&Resolution::grammar));

// The report lines and the summary of the states where conflicts remain.
struct Listing {
  std::string grammar;
  std::string report;
  std::string err;
};

class ListConflicts : public testing::TestWithParam<Listing> {};

TEST_P(ListConflicts, OneLinePerStateThenTheSummary) {
  ReportCapture report;
  analyse(GetParam().grammar);
  std::string before = report.text();
  testing::internal::CaptureStderr();
  list_state_conflicts();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), GetParam().err);
  EXPECT_EQ(report.text().substr(before.size()), GetParam().report);
}

INSTANTIATE_TEST_SUITE_P(
    Conflicts, ListConflicts,
    testing::Values(
        Listing{"%%\ne: e '+' e | 'n' ;\n", "State 4 contains 1 shift/reduce conflict.\n",
                "test.y contains 1 shift/reduce conflict.\n"},
        Listing{two_word_grammar(), "State 1 contains 1 shift/reduce conflict.\n",
                "test.y contains 1 shift/reduce conflict.\n"},
        Listing{"%%\ne: e '+' e | e '*' e | 'n' ;\n",
                "State 5 contains 2 shift/reduce conflicts.\n"
                "State 6 contains 2 shift/reduce conflicts.\n",
                "test.y contains 4 shift/reduce conflicts.\n"},
        Listing{"%%\ns: 'a' a 'd' | 'b' b 'd' | 'a' b 'e' | 'b' a 'e' ;\na: 'c' ;\nb: 'c' ;\n",
                "State 3 contains 2 reduce/reduce conflicts.\n",
                "test.y contains 2 reduce/reduce conflicts.\n"},
        // a token shifted and in two rows counts once of each kind
        Listing{"%%\ns: a 'x' | b 'x' | 'c' 'x' 'y' ;\na: 'c' ;\nb: 'c' ;\n",
                "State 1 contains 1 shift/reduce conflict and 1 reduce/reduce conflict.\n",
                "test.y contains 1 shift/reduce conflict and 1 reduce/reduce conflict.\n"},
        // %expect covers the shift/reduce conflicts only
        Listing{"%expect 1\n%%\ne: e '+' e | 'n' ;\n",
                "State 4 contains 1 shift/reduce conflict.\n", ""},
        Listing{"%expect 1\n%%\ns: a 'x' | b 'x' | 'c' 'x' 'y' ;\na: 'c' ;\nb: 'c' ;\n",
                "State 1 contains 1 shift/reduce conflict and 1 reduce/reduce conflict.\n",
                "test.y contains 1 shift/reduce conflict and 1 reduce/reduce conflict.\n"}),
    named_by(&Listing::grammar));

// The summary on standard error, through the command line.
struct Summary {
  std::string grammar;  // after "%name x\n"
  std::vector<std::string> options;
  std::string err;
};

class ConflictSummary : public testing::TestWithParam<Summary> {};

TEST_P(ConflictSummary, IsOneLineOnStandardError) {
  Sandbox box;
  RunResult run = run_grammar(box, "%name x\n" + GetParam().grammar, GetParam().options);
  EXPECT_EQ(run.err, GetParam().err);
  EXPECT_EQ(run.status, 0);
}

// Grammars with conflicts: one shift/reduce conflict per ambiguous e_i, one reduce/reduce
// conflict per pair a_j, b_j; each behind a token of its own.
std::string conflicting(int shift_reduce, int reduce_reduce) {
  std::string tokens = "%token", rules = "s: 'n'";
  for (int i = 0; i < shift_reduce; ++i) {
    std::string n = std::to_string(i);
    tokens += " E" + n;
    rules += " | E" + n + " e" + n;
  }
  for (int j = 0; j < reduce_reduce; ++j) {
    std::string n = std::to_string(j);
    tokens += " R" + n;
    rules += " | R" + n + " a" + n + " | R" + n + " b" + n;
  }
  rules += " ;\n";
  for (int i = 0; i < shift_reduce; ++i) {
    std::string e = "e" + std::to_string(i);
    rules += e + ": " + e + " 'o' " + e + " | 'n' ;\n";
  }
  for (int j = 0; j < reduce_reduce; ++j) {
    std::string n = std::to_string(j);
    rules += "a" + n + ": 'x' ;\nb" + n + ": 'x' ;\n";
  }
  return tokens + "\n%%\n" + rules;
}

INSTANTIATE_TEST_SUITE_P(
    Conflicts, ConflictSummary,
    testing::Values(
        Summary{conflicting(0, 0), {}, ""},
        Summary{conflicting(1, 0), {}, "test.y contains 1 shift/reduce conflict.\n"},
        Summary{conflicting(3, 0), {}, "test.y contains 3 shift/reduce conflicts.\n"},
        Summary{conflicting(0, 1), {}, "test.y contains 1 reduce/reduce conflict.\n"},
        Summary{conflicting(0, 2), {}, "test.y contains 2 reduce/reduce conflicts.\n"},
        Summary{conflicting(2, 3),
                {},
                "test.y contains 2 shift/reduce conflicts and 3 reduce/reduce conflicts.\n"},
        // with -y: two blanks after the colon
        Summary{conflicting(1, 1), {"-y"}, "conflicts:  1 shift/reduce, 1 reduce/reduce\n"},
        Summary{conflicting(3, 0), {"-y"}, "conflicts:  3 shift/reduce\n"},
        Summary{conflicting(0, 2), {"-y"}, "conflicts:  2 reduce/reduce\n"},
        // %expect matches the shift/reduce conflicts exactly, or the summary is written
        Summary{"%expect 2\n" + conflicting(2, 0), {}, ""},
        Summary{
            "%expect 2\n" + conflicting(3, 0), {}, "test.y contains 3 shift/reduce conflicts.\n"},
        Summary{
            "%expect 2\n" + conflicting(1, 0), {}, "test.y contains 1 shift/reduce conflict.\n"},
        Summary{"%expect 2\n" + conflicting(2, 1),
                {"-y"},
                "conflicts:  2 shift/reduce, 1 reduce/reduce\n"},
        Summary{"%expect 1\n" + conflicting(0, 0), {}, ""},
        // resolved conflicts are not counted
        Summary{"%left 'o'\n" + conflicting(2, 0), {}, ""}),
    named_by(&Summary::err));

TEST(Conflicts, ReportStartsWithTheUselessSymbolsThenTheResolutions) {
  Sandbox box;
  RunResult run =
      run_grammar(box, "%name x\n%left '+'\n%%\ne: e '+' e | 'n' ;\nu: 'q' ;\n", {"-v"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "test.y contains 1 useless nonterminal and 1 useless rule.\n");
  std::string start =
      "Useless nonterminals:\n\n   u\n"
      "\n\nTerminals which are not used:\n\n   'q'\n"
      "\n\nUseless rules:\n\n#3     u :\t 'q';\n\n\n"
      "Conflict in state 4 between rule 1 and token '+' resolved as reduce.\n";
  EXPECT_EQ(box.read("test.out").substr(0, start.size()), start);
}

// The reduction lines of a state in the report.
struct Reductions {
  std::string grammar;
  int state;
  std::string lines;
};

class StateReductions : public testing::TestWithParam<Reductions> {};

TEST_P(StateReductions, ShowEachTokensActionOnce) {
  analyse(GetParam().grammar);
  ReportCapture report;
  list_state_reductions(GetParam().state);
  EXPECT_EQ(report.text(), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Conflicts, StateReductions,
    testing::Values(
        // one row: the tokens it shares with the shifts in brackets, then the default
        Reductions{"%%\ne: e '+' e | 'n' ;\n", 4,
                   "    '+' \t[reduce using rule 1 (e)]\n"
                   "    $default\treduce using rule 1 (e)\n\n"},
        Reductions{"%%\ns: 'a' | 'a' 'b' ;\n", 1, "    $default\treduce using rule 1 (s)\n\n"},
        // a token made an error is not in the row any more
        Reductions{"%nonassoc '<'\n%%\ne: e '<' e | 'n' ;\n", 4,
                   "    $default\treduce using rule 1 (e)\n\n"},
        // a state that shifts "error" has no default reduction
        Reductions{"%%\ns: 'a' t 'c' | 'a' t 'd' ;\nt: error 'b' | 'c' | ;\n", 1,
                   "    'c' \t[reduce using rule 5 (t)]\n"
                   "    'd' \treduce using rule 5 (t)\n\n"},
        // two rows with 3 candidates each: the first is the default
        Reductions{
            "%%\ns: 'p' a 'x' | 'p' a 'y' | 'p' a 'z' | 'p' b 'u' | 'p' b 'v' | 'p' b 'w' ;\n"
            "a: 'c' ;\nb: 'c' ;\n",
            2,
            "    'u' \treduce using rule 8 (b)\n"
            "    'v' \treduce using rule 8 (b)\n"
            "    'w' \treduce using rule 8 (b)\n"
            "    $default\treduce using rule 7 (a)\n\n"},
        // the row with more candidates is the default
        Reductions{"%%\ns: 'p' a 'x' | 'p' b 'u' | 'p' b 'v' ;\na: 'c' ;\nb: 'c' ;\n", 2,
                   "    'x' \treduce using rule 4 (a)\n"
                   "    $default\treduce using rule 5 (b)\n\n"},
        // tokens in both rows: the default's line is written only where another rule is
        // listed after it
        Reductions{"%%\ns: 'p' a 'x' | 'p' b 'x' | 'p' a 'y' | 'p' b 'z' ;\n"
                   "a: 'c' ;\nb: 'c' ;\n",
                   2,
                   "    'x' \treduce using rule 5 (a)\n"
                   "    'x' \t[reduce using rule 6 (b)]\n"
                   "    'z' \treduce using rule 6 (b)\n"
                   "    $default\treduce using rule 5 (a)\n\n"},
        // a shifted token in both rows: both in brackets; no row has a token left, so there
        // is no default
        Reductions{"%%\ns: a 'x' | b 'x' | 'c' 'x' 'y' ;\na: 'c' ;\nb: 'c' ;\n", 1,
                   "    'x' \t[reduce using rule 4 (a)]\n"
                   "    'x' \t[reduce using rule 5 (b)]\n\n"},
        // tokens in the second word of a set
        Reductions{two_word_grammar(), 1,
                   "    T34 \t[reduce using rule 4 (x)]\n"
                   "    $default\treduce using rule 4 (x)\n\n"},
        // long names are not cut
        Reductions{"%token LONGNAME\n%%\ns: a LONGNAME | b LONGNAME | 'c' LONGNAME 'z' ;\n"
                   "a: 'c' ;\nb: 'c' ;\n",
                   1,
                   "    LONGNAME\t[reduce using rule 4 (a)]\n"
                   "    LONGNAME\t[reduce using rule 5 (b)]\n\n"}),
    named_by(&Reductions::grammar));

}  // namespace
