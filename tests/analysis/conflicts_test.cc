// Conflict resolution by precedence, the conflicts that remain and their summary.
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
  // Only states that are inconsistent and have reductions get a line, so a grammar whose states
  // all settle on one default action yields an empty list.
  Lines lines;
  for (int s = 0; s < nstates; ++s) {
    if (state_consistent[s] || reductions_of_state[s].empty()) continue;
    std::string line = std::to_string(s) + ":";
    // A successor of 0 marks a shift that resolution took away; any other successor is named by
    // the symbol that enters it. Under %left '+', state 4's shift on '+' is removed, giving "4: 0
    // | 1: $ '+'".
    for (int successor : shifts_of_state[s])
      line += " " + (successor == 0 ? "0" : std::string(sym_names[state_symbol[successor]]));
    // The rows of state s run from state_lookaheads[s] up to but not including state_lookaheads[s
    // + 1], and row r's token set begins r * tokenset_words words into lookahead_sets. A row whose
    // tokens all went to errors prints as "5: " with nothing after the colon.
    for (int row = state_lookaheads[s]; row < state_lookaheads[s + 1]; ++row)
      line += " | " + std::to_string(lookahead_rule[row]) + ": " +
              token_names(lookahead_sets.data() + row * tokenset_words);
    // The tokens come in the order resolution recorded them, so the case with two nonassociative
    // rows expects '>' from rule 5 before '<' from rule 6.
    if (!nonassoc_errors[s].empty()) {
      line += " | errors:";
      for (int token : nonassoc_errors[s]) line += " " + sym_names[token];
    }
    // Set only where a shift/reduce or reduce/reduce choice was left open, as in the case without
    // precedence.
    if (state_has_conflict[s]) line += " | conflict";
    lines.push_back(line);
  }
  return lines;
}

// One case: the grammar, the lines describe_resolution() must give, the text written to the report
// while analysing, and the value conflicts_remain must end with.
struct Resolution {
  std::string grammar;
  Lines states;
  std::string report;  // the resolution lines
  // False once precedence has settled every conflict, even if lines were written for it.
  bool remain;
};

class Resolve : public testing::TestWithParam<Resolution> {};

// The capture is made before analyse() so that the lines resolution writes while analysing are
// what report.text() returns.
TEST_P(Resolve, SettlesWhatPrecedenceCan) {
  ReportCapture report;
  analyse(GetParam().grammar);
  EXPECT_EQ(describe_resolution(), GetParam().states);
  EXPECT_EQ(report.text(), GetParam().report);
  EXPECT_EQ(conflicts_remain, GetParam().remain);
}

// With no report captured, the same states must come out, so writing the resolution lines has no
// bearing on how conflicts are settled.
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

// The summary on standard error, through the command line.
struct Summary {
  // Given without the "%name x\n" line, which the test puts in front of every grammar.
  std::string grammar;  // after "%name x\n"
  std::vector<std::string> options;
  std::string err;
};

class ConflictSummary : public testing::TestWithParam<Summary> {};

// A run with conflicts still exits with status 0; only the line on standard error tells of them.
TEST_P(ConflictSummary, IsOneLineOnStandardError) {
  Sandbox box;
  RunResult run = run_grammar(box, "%name x\n" + GetParam().grammar, GetParam().options);
  EXPECT_EQ(run.err, GetParam().err);
  EXPECT_EQ(run.status, 0);
}

// Grammars with conflicts: one shift/reduce conflict per ambiguous e_i, one reduce/reduce
// conflict per pair a_j, b_j; each behind a token of its own.
std::string conflicting(int shift_reduce, int reduce_reduce) {
  // The grammar is built as a token list and a rule list. For conflicting(1, 1) it is "%token E0
  // R0", then "s: 'n' | E0 e0 | R0 a0 | R0 b0 ;", "e0: e0 'o' e0 | 'n' ;", "a0: 'x' ;" and "b0:
  // 'x' ;".
  std::string tokens = "%token", rules = "s: 'n'";
  for (int i = 0; i < shift_reduce; ++i) {
    std::string n = std::to_string(i);
    tokens += " E" + n;
    rules += " | E" + n + " e" + n;
  }
  for (int j = 0; j < reduce_reduce; ++j) {
    std::string n = std::to_string(j);
    tokens += " R" + n;
    // After R_j and 'x', both a_j and b_j can be reduced on the same lookahead: one reduce/reduce
    // conflict per j.
    rules += " | R" + n + " a" + n + " | R" + n + " b" + n;
  }
  rules += " ;\n";
  for (int i = 0; i < shift_reduce; ++i) {
    std::string e = "e" + std::to_string(i);
    // The ambiguous e_i 'o' e_i gives one shift/reduce conflict on 'o'. Since each e_i sits behind
    // its own token E_i, its states are kept apart from those of any other e_i.
    rules += e + ": " + e + " 'o' " + e + " | 'n' ;\n";
  }
  for (int j = 0; j < reduce_reduce; ++j) {
    std::string n = std::to_string(j);
    rules += "a" + n + ": 'x' ;\nb" + n + ": 'x' ;\n";
  }
  return tokens + "\n%%\n" + rules;
}

// The cases cover the singular and plural forms, both kinds of conflict together, the -y form, and
// %expect counts that match or miss the number of shift/reduce conflicts.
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

// Besides the report file, the useless symbols are also summed up on standard error, while the
// conflict that was resolved is not counted there.
TEST(Conflicts, ReportStartsWithTheUselessSymbolsThenTheResolutions) {
  Sandbox box;
  // With -v the report goes to test.out in the sandbox; the useless rule u: 'q' and the %left
  // conflict give the report both kinds of opening section.
  RunResult run =
      run_grammar(box, "%name x\n%left '+'\n%%\ne: e '+' e | 'n' ;\nu: 'q' ;\n", {"-v"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "test.y contains 1 useless nonterminal and 1 useless rule.\n");
  std::string start =
      "Useless nonterminals:\n\n   u\n"
      "\n\nTerminals which are not used:\n\n   'q'\n"
      "\n\nUseless rules:\n\n#3     u :\t 'q';\n\n\n"
      "Conflict in state 4 between rule 1 and token '+' resolved as reduce.\n";
  // Only the start of the report is compared, so the grammar and state listings that follow may
  // change without touching this test.
  EXPECT_EQ(box.read("test.out").substr(0, start.size()), start);
}

}  // namespace
