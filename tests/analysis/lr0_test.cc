// The LR(0) automaton: numbering, kernels, transitions, reductions and the accepting states.
#include "analysis/lr0.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "analysis/lookaheads.h"
#include "reader/grammar.h"
#include "support/case_names.h"
#include "support/limit_grammars.h"
#include "support/marker_skeletons.h"
#include "support/pipeline.h"
#include "support/sandbox.h"

namespace {

using Lines = std::vector<std::string>;

// One line per state: "accessing symbol [kernel items] -> successors / reduced rules".
Lines describe_automaton() {
  Lines lines;
  for (int s = 0; s < nstates; ++s) {
    std::string line = sym_names[state_symbol[s]] + " [";
    for (size_t k = 0; k < core_of_state[s].size(); ++k)
      line += (k ? " " : "") + std::to_string(core_of_state[s][k]);
    line += "] ->";
    for (int successor : shifts_of_state[s]) line += " " + std::to_string(successor);
    line += " /";
    for (int rule : reductions_of_state[s]) line += " " + std::to_string(rule);
    lines.push_back(line);
  }
  return lines;
}

struct Automaton {
  std::string grammar;
  Lines states;
};

class LR0 : public testing::TestWithParam<Automaton> {};

TEST_P(LR0, IsNumberedBreadthFirstInSymbolOrder) {
  analyse(GetParam().grammar, Stage::kAutomaton);
  EXPECT_EQ(describe_automaton(), GetParam().states);
  EXPECT_EQ(accept_state, nstates - 1);
  EXPECT_EQ(int(core_of_state.size()), nstates);
  EXPECT_EQ(int(state_symbol.size()), nstates);
  EXPECT_EQ(int(shifts_of_state.size()), nstates);
  EXPECT_EQ(int(reductions_of_state.size()), nstates);
}

INSTANTIATE_TEST_SUITE_P(
    Automaton, LR0,
    testing::Values(
        // the start symbol has only an empty rule: state 0 gets its first transition
        Automaton{"%%\ns: ;\n", {"$ [] -> 1 / 1", "s [] -> 2 /", "$ [] -> 3 /", "$ [] -> /"}},
        // a left-recursive start symbol: its successor of state 0 moves on to the final state
        Automaton{"%%\ns: s 'a' | 'b' ;\n",
                  {"$ [] -> 1 2 /", "'b' [4] -> / 2", "s [1] -> 4 3 /", "'a' [2] -> / 1",
                   "$ [] -> 5 /", "$ [] -> /"}},
        // otherwise a state on the start symbol is added after the successors on tokens
        Automaton{"%%\ns: 'a' s | 'b' ;\n",
                  {"$ [] -> 1 2 4 /", "'a' [1] -> 1 2 3 /", "'b' [4] -> / 2", "s [2] -> / 1",
                   "s [] -> 5 /", "$ [] -> 6 /", "$ [] -> /"}},
        // ... and before the gotos on nonterminals numbered above the start symbol;
        // successors come in symbol order whatever the order of the items
        Automaton{"%%\ns: z | y | x ;\nx: 'c' ;\ny: 'b' ;\nz: 'a' ;\n",
                  {"$ [] -> 1 2 3 7 4 5 6 /", "'c' [7] -> / 4", "'b' [9] -> / 5", "'a' [11] -> / 6",
                   "x [5] -> / 3", "y [3] -> / 2", "z [1] -> / 1", "s [] -> 8 /", "$ [] -> 9 /",
                   "$ [] -> /"}},
        // one kernel reached on two paths is one state
        Automaton{"%%\ns: 'a' x | 'b' x ;\nx: 'c' ;\n",
                  {"$ [] -> 1 2 6 /", "'a' [1] -> 3 4 /", "'b' [4] -> 3 5 /", "'c' [7] -> / 3",
                   "x [2] -> / 1", "x [5] -> / 2", "s [] -> 7 /", "$ [] -> 8 /", "$ [] -> /"}},
        // states whose closures add the same rules (after 'a', 'b', 'c' and '('): their
        // successors on symbols only those rules shift on are shared, the others ('b' and '('
        // also shift on t or e themselves) get their own; the empty rule of e is reduced among
        // the kernel's reductions in rule order
        Automaton{
            "%%\ns: 'a' e | 'b' t | 'b' e | 'c' e | 'c' ;\n"
            "e: t | e '+' t | ;\nt: 'i' | '(' e ')' | '(' ;\n",
            {"$ [] -> 1 2 3 15 /", "'a' [1] -> 4 5 6 7 / 8", "'b' [4 7] -> 4 5 8 9 / 8",
             "'c' [10 13] -> 4 5 10 7 / 5 8", "'i' [22] -> / 9", "'(' [24 28] -> 4 5 11 7 / 8 11",
             "e [2 17] -> 12 / 1", "t [15] -> / 6", "e [8 17] -> 12 / 3", "t [5 15] -> / 2 6",
             "e [11 17] -> 12 / 4", "e [17 25] -> 12 13 /", "'+' [18] -> 4 5 14 /",
             "')' [26] -> / 10", "t [19] -> / 7", "s [] -> 16 /", "$ [] -> 17 /", "$ [] -> /"}},
        // states 1, 2 and 3 add the rules of e: the successor on 'x' from those rules alone is
        // first needed by state 3, after state 2 made its own on 'x' from its kernel as well
        Automaton{
            "%%\ns: 'a' e | 'a' 'x' 'p' | 'b' e | 'b' 'x' 'q' | 'c' e ;\ne: 'x' | 'y' ;\n",
            {"$ [] -> 1 2 3 13 /", "'a' [1 4] -> 4 5 6 /", "'b' [8 11] -> 7 5 8 /",
             "'c' [15] -> 9 5 10 /", "'x' [5 18] -> 11 / 6", "'y' [20] -> / 7", "e [2] -> / 1",
             "'x' [12 18] -> 12 / 6", "e [9] -> / 3", "'x' [18] -> / 6", "e [16] -> / 5",
             "'p' [6] -> / 2", "'q' [13] -> / 4", "s [] -> 14 /", "$ [] -> 15 /", "$ [] -> /"}},
        // ... and is never needed when state 3 shifts on 'x' from its kernel too
        Automaton{"%%\ns: 'a' e | 'a' 'x' 'p' | 'b' e | 'b' 'x' 'q' | 'c' e | 'c' 'x' 'r' ;\n"
                  "e: 'x' | 'y' ;\n",
                  {"$ [] -> 1 2 3 14 /", "'a' [1 4] -> 4 5 6 /", "'b' [8 11] -> 7 5 8 /",
                   "'c' [15 18] -> 9 5 10 /", "'x' [5 22] -> 11 / 7", "'y' [24] -> / 8",
                   "e [2] -> / 1", "'x' [12 22] -> 12 / 7", "e [9] -> / 3", "'x' [19 22] -> 13 / 7",
                   "e [16] -> / 5", "'p' [6] -> / 2", "'q' [13] -> / 4", "'r' [20] -> / 6",
                   "s [] -> 15 /", "$ [] -> 16 /", "$ [] -> /"}},
        // the states after e OP e (and after e) shift on the same eight operators and differ
        // in the rule they reduce: the successors of the later ones are those of the first
        Automaton{"%%\ne: e '+' e | e '-' e | e '*' e | e '/' e | e '%' e | e '^' e | e '&' e "
                  "| e '|' e | 'n' ;\n",
                  {"$ [] -> 1 2 /",
                   "'n' [33] -> / 9",
                   "e [1 5 9 13 17 21 25 29] -> 19 3 4 5 6 7 8 9 10 /",
                   "'+' [2] -> 1 11 /",
                   "'-' [6] -> 1 12 /",
                   "'*' [10] -> 1 13 /",
                   "'/' [14] -> 1 14 /",
                   "'%' [18] -> 1 15 /",
                   "'^' [22] -> 1 16 /",
                   "'&' [26] -> 1 17 /",
                   "'|' [30] -> 1 18 /",
                   "e [1 3 5 9 13 17 21 25 29] -> 3 4 5 6 7 8 9 10 / 1",
                   "e [1 5 7 9 13 17 21 25 29] -> 3 4 5 6 7 8 9 10 / 2",
                   "e [1 5 9 11 13 17 21 25 29] -> 3 4 5 6 7 8 9 10 / 3",
                   "e [1 5 9 13 15 17 21 25 29] -> 3 4 5 6 7 8 9 10 / 4",
                   "e [1 5 9 13 17 19 21 25 29] -> 3 4 5 6 7 8 9 10 / 5",
                   "e [1 5 9 13 17 21 23 25 29] -> 3 4 5 6 7 8 9 10 / 6",
                   "e [1 5 9 13 17 21 25 27 29] -> 3 4 5 6 7 8 9 10 / 7",
                   "e [1 5 9 13 17 21 25 29 31] -> 3 4 5 6 7 8 9 10 / 8",
                   "$ [] -> 20 /",
                   "$ [] -> /"}}),
    named_by(&Automaton::grammar));

// Runs the automaton on tokens (symbol numbers, end of input added) the way a generated
// parser does: shift where a transition on the token exists, else reduce by the rule whose
// lookahead row holds the token, or by the only rule of a consistent state; accept on
// reaching the termination state. Returns the rules reduced, then "accept" or "error".
std::string parse(const std::vector<std::string>& input) {
  std::vector<int> stack{0};
  std::string trace;
  size_t next = 0;
  for (int steps = 0; steps < 1000; ++steps) {
    int state = stack.back();
    if (state == accept_state) return trace + "accept";
    int token = next < input.size() ? symbol_number(input[next]) : 0;
    int shift_to = -1;
    for (int successor : shifts_of_state[state])
      if (successor != 0 && state_symbol[successor] == token) shift_to = successor;
    if (shift_to >= 0) {
      stack.push_back(shift_to);
      if (token != 0) ++next;
      continue;
    }
    int rule = -1;
    if (state_consistent[state] && !reductions_of_state[state].empty())
      rule = reductions_of_state[state][0];
    for (int row = state_lookaheads[state]; row < state_lookaheads[state + 1]; ++row)
      if (rule < 0 && ((lookahead_sets[row * tokenset_words + token / 32] >> (token % 32)) & 1))
        rule = lookahead_rule[row];
    if (rule < 0) return trace + "error";
    trace += std::to_string(rule) + " ";
    for (int i = rule_rhs[rule]; rule_items[i] > 0; ++i) stack.pop_back();
    for (int successor : shifts_of_state[stack.back()])
      if (state_symbol[successor] == rule_lhs[rule]) stack.push_back(successor);
  }
  return trace + "loops";
}

TEST(AcceptingStates, AcceptOnlyWhenTheStartSymbolIsComplete) {
  // After 'b' the kernel z: s . 'c' is the one state 0 reaches on s; state 0 gets a copy of
  // it that alone moves on to the final state.
  analyse("%%\ns: z | 'a' | 'b' w ;\nw: z 'd' ;\nz: s 'c' ;\n");
  EXPECT_EQ(describe_automaton(),
            (Lines{"$ [] -> 1 2 9 4 /", "'a' [3] -> / 2", "'b' [5] -> 1 2 3 5 6 /", "s [11] -> 7 /",
                   "z [1] -> / 1", "w [6] -> / 3", "z [1 8] -> 8 / 1", "'c' [12] -> / 5",
                   "'d' [9] -> / 4", "s [11] -> 10 7 /", "$ [] -> 11 /", "$ [] -> /"}));
  EXPECT_EQ(parse({"'a'"}), "2 accept");
  EXPECT_EQ(parse({"'b'", "'a'"}), "2 error");
  EXPECT_EQ(parse({"'b'", "'a'", "'c'", "'d'"}), "2 5 4 3 accept");
  EXPECT_EQ(parse({"'a'", "'c'", "'c'"}), "2 5 1 5 1 accept");
}

TEST(AcceptingStates, ACopyAlsoWhenTheOtherEntryIsASharedSuccessor) {
  // States 2 ('b') and 3 ('f') add the same rules; state 2 shifts on s from its kernel too, so
  // only state 3 takes the successor of the added rules alone on s, z: s . 'c', which is state
  // 0's successor on s as well.
  analyse("%%\ns: z | 'a' | 'b' w | 'b' s 'g' | 'f' w ;\nw: z 'd' ;\nz: s 'c' ;\n");
  EXPECT_EQ(describe_automaton(),
            (Lines{"$ [] -> 1 2 3 13 5 /", "'a' [3] -> / 2", "'b' [5 8] -> 1 2 3 6 7 8 /",
                   "'f' [12] -> 1 2 3 4 9 8 /", "s [18] -> 10 /", "z [1] -> / 1",
                   "s [9 18] -> 11 10 /", "w [6] -> / 3", "z [1 15] -> 12 / 1", "w [13] -> / 5",
                   "'c' [19] -> / 7", "'g' [10] -> / 4", "'d' [16] -> / 6", "s [18] -> 14 10 /",
                   "$ [] -> 15 /", "$ [] -> /"}));
  EXPECT_EQ(parse({"'f'", "'a'"}), "2 error");
  EXPECT_EQ(parse({"'f'", "'a'", "'c'", "'d'"}), "2 7 6 5 accept");
  EXPECT_EQ(parse({"'a'", "'c'"}), "2 7 1 accept");
}

TEST(AcceptingStates, ASuccessorEnteredOnlyFromStateZeroIsNotCopied) {
  analyse("%%\ns: s 'a' | 'b' ;\n");
  EXPECT_EQ(nstates, 6);
  EXPECT_EQ(parse({"'b'", "'a'", "'a'"}), "2 1 1 accept");
  EXPECT_EQ(parse({"'a'"}), "error");
}

// The store grows many times over while lists are appended; an insert moves every later list
// along, and a copy keeps its lists when the original changes.
TEST(StateLists, KeepEveryListThroughGrowthInsertAndCopy) {
  StateLists lists;
  std::vector<std::vector<int>> expected;
  for (int state = 0; state < 3000; ++state) {
    std::vector<int> list;
    for (int k = 0; k < state % 5; ++k) list.push_back(state * 10 + k);
    lists.append(list);
    expected.push_back(list);
  }
  lists.insert(7, 1, -7);
  expected[7].insert(expected[7].begin() + 1, -7);
  lists.insert(2999, 4, -1);
  expected[2999].push_back(-1);
  StateLists copy = lists;
  lists.clear();
  lists.append(std::vector<int>{1, 2});
  ASSERT_EQ(copy.size(), expected.size());
  for (size_t state = 0; state < expected.size(); ++state)
    EXPECT_EQ(std::vector<int>(copy[state].begin(), copy[state].end()), expected[state]) << state;
  EXPECT_EQ(lists.size(), 1u);
  EXPECT_EQ(std::vector<int>(lists[0].begin(), lists[0].end()), (std::vector<int>{1, 2}));
  copy = lists;
  EXPECT_EQ(copy.size(), 1u);
  EXPECT_EQ(copy[0][1], 2);
}

TEST(AutomatonLimit, TheLastStateNumberIs32766) {
  // 32764 states built, and the three accepting states
  analyse(grammar_with_states(32764).text(), Stage::kAutomaton);
  EXPECT_EQ(nstates, 32767);
  EXPECT_EQ(accept_state, 32766);
}

struct TooMany {
  int construction_states;
  std::string why;
};

class AutomatonLimitExceeded : public testing::TestWithParam<TooMany> {};

TEST_P(AutomatonLimitExceeded, EndsTheRun) {
  Sandbox box;
  std::string grammar = "%name x\n" + grammar_with_states(GetParam().construction_states).text();
  RunResult run = run_grammar(box, grammar);
  // the line the reading ended on
  int line = 1 + int(std::count(grammar.begin(), grammar.end(), '\n'));
  EXPECT_EQ(run.err, "\"test.y\", line " + std::to_string(line) +
                         ": limit of 32767 exceeded, too many states\n")
      << GetParam().why;
  EXPECT_EQ(run.status, 1);
  EXPECT_FALSE(box.exists("test.tab.c"));
}

INSTANTIATE_TEST_SUITE_P(
    Automaton, AutomatonLimitExceeded,
    testing::Values(TooMany{32765, "the termination state would be state 32767"},
                    TooMany{32767, "the accepting states find no number left"},
                    TooMany{32768, "the construction itself needs state 32767"}),
    [](const testing::TestParamInfo<TooMany>& info) {
      return "Build" + std::to_string(info.param.construction_states);
    });

}  // namespace
