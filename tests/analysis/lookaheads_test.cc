// LALR(1) lookahead sets: which states need them, the gotos, and the sets themselves.
#include "analysis/lookaheads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "analysis/bitset.h"
#include "analysis/lr0.h"
#include "analysis/relation.h"
#include "reader/grammar.h"
#include "support/case_names.h"
#include "support/limit_grammars.h"
#include "support/marker_skeletons.h"
#include "support/pipeline.h"
#include "support/sandbox.h"

namespace {

using Lines = std::vector<std::string>;

// One line per lookahead row: "state rule: tokens".
Lines describe_lookaheads() {
  Lines lines;
  for (int s = 0; s < nstates; ++s)
    for (int row = state_lookaheads[s]; row < state_lookaheads[s + 1]; ++row)
      lines.push_back(std::to_string(s) + " " + std::to_string(lookahead_rule[row]) + ": " +
                      token_names(lookahead_sets.data() + row * tokenset_words));
  return lines;
}

// The states that need lookaheads.
std::vector<int> inconsistent_states() {
  std::vector<int> states;
  for (int s = 0; s < nstates; ++s)
    if (!state_consistent[s]) states.push_back(s);
  return states;
}

struct Lookaheads {
  std::string grammar;
  std::vector<int> inconsistent;
  Lines rows;
};

class LookaheadSets : public testing::TestWithParam<Lookaheads> {};

TEST_P(LookaheadSets, AreTheLALR1Sets) {
  analyse(GetParam().grammar, Stage::kLookaheads);
  EXPECT_EQ(inconsistent_states(), GetParam().inconsistent);
  EXPECT_EQ(describe_lookaheads(), GetParam().rows);
  EXPECT_EQ(int(state_lookaheads.size()), nstates + 1);
  EXPECT_EQ(state_lookaheads[nstates], int(GetParam().rows.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Lookaheads, LookaheadSets,
    testing::Values(
        // every state consistent: no rows
        Lookaheads{"%%\ns: 'a' s 'b' | 'c' ;\n", {}, {}}, Lookaheads{"%%\ns: ;\n", {}, {}},
        // a reduction beside a shift; "$" comes from the transition added on the start
        // symbol
        Lookaheads{"%%\ns: 'a' | 'a' 'b' ;\n", {1}, {"1 1: $"}},
        // one reduction and only gotos: consistent
        Lookaheads{"%%\ns: x y ;\nx: 'a' ;\ny: z ;\nz: 'b' ;\n", {}, {}},
        // a transition on "error" makes a state inconsistent, without rows of its own
        Lookaheads{"%%\ns: 'a' t ;\nt: error 'b' | 'c' ;\n", {1}, {}},
        // the gotos on a and b include each other and share one follow set
        Lookaheads{"%%\na: b ;\nb: a | 'x' ;\n", {2}, {"2 2: $"}},
        // the reads relation over the nullable b: exactly 'z'
        Lookaheads{"%%\ns: a b 'z' | 'x' 'y' ;\na: 'x' ;\nb: ;\n", {1}, {"1 3: 'z'"}},
        // LALR(1) tells the assignment apart where the follow sets cannot
        Lookaheads{"%token ID\n%%\ns: l '=' r | r ;\nl: '*' r | ID ;\nr: l ;\n", {3}, {"3 5: $"}},
        // rows of two words: T34 is token 37
        Lookaheads{two_word_grammar(), {1}, {"1 4: T0 T34"}},
        // two LR(1) states merged into one: both rows hold both tokens
        Lookaheads{"%%\ns: 'a' a 'd' | 'b' b 'd' | 'a' b 'e' | 'b' a 'e' ;\na: 'c' ;\nb: 'c' ;\n",
                   {3},
                   {"3 5: 'd' 'e'", "3 6: 'd' 'e'"}}),
    named_by(&Lookaheads::grammar));

TEST(Lookaheads, GotosAreIndexedByNonterminalThenSourceState) {
  analyse("%%\ns: 'a' x | 'b' x y | x ;\nx: 'c' ;\ny: 'd' | x ;\n", Stage::kLookaheads);
  ASSERT_EQ(int(goto_start.size()), nsyms + 1);
  EXPECT_EQ(goto_start[nsyms], ngotos);
  for (int symbol = 0; symbol < nsyms; ++symbol) {
    EXPECT_LE(goto_start[symbol], goto_start[symbol + 1]);
    if (symbol < ntokens) {
      EXPECT_EQ(goto_start[symbol], goto_start[symbol + 1]);
    }
    for (int g = goto_start[symbol]; g < goto_start[symbol + 1]; ++g) {
      if (g > goto_start[symbol]) {
        EXPECT_LT(goto_from[g - 1], goto_from[g]);
      }
      EXPECT_EQ(state_symbol[goto_to[g]], symbol);
      EXPECT_EQ(map_goto(goto_from[g], symbol), g);
      std::span<const int> shifts = shifts_of_state[goto_from[g]];
      EXPECT_NE(std::find(shifts.begin(), shifts.end(), goto_to[g]), shifts.end());
    }
  }
  // every transition on a nonterminal is a goto
  int transitions = 0;
  for (int s = 0; s < nstates; ++s)
    for (int successor : shifts_of_state[s]) transitions += state_symbol[successor] >= ntokens;
  EXPECT_EQ(ngotos, transitions);
  // on x from state 0, after 'a', after 'b' and after 'b' x
  int x = symbol_number("x");
  EXPECT_EQ(goto_start[x + 1] - goto_start[x], 4);
}

TEST(Relations, EdgesMakeListsInTheirOrder) {
  // 3 -> 0, 0 -> 2, 1 -> 2, 0 -> 1, 3 -> 2; 2 has no list
  const std::vector<Edge> edges = {{3, 0}, {0, 2}, {1, 2}, {0, 1}, {3, 2}};
  Relation relation = relation_from_edges({}, {}, edges, 4);
  EXPECT_EQ(relation.start, (std::vector<int>{0, 2, 3, 3, 5}));
  EXPECT_EQ(relation.targets, (FilledVector<int>{2, 1, 2, 0, 2}));
}

TEST(Relations, RunsShareTheirTargetsAndComeBeforeSingleEdges) {
  // 1 -> 4 3 (targets 0 .. 1), 3 -> 3 0 2 (targets 1 .. 3), 1 -> 2 (targets 3 .. 3),
  // an empty run from 0, then the single edges 3 -> 1, 1 -> 0
  const std::vector<int> targets = {4, 3, 0, 2};
  const std::vector<EdgeRun> runs = {{1, 0, 2}, {3, 1, 4}, {1, 3, 4}, {0, 2, 2}};
  const std::vector<Edge> edges = {{3, 1}, {1, 0}};
  Relation relation = relation_from_edges(runs, targets, edges, 5);
  EXPECT_EQ(relation.start, (std::vector<int>{0, 0, 4, 4, 8, 8}));
  EXPECT_EQ(relation.targets, (FilledVector<int>{4, 3, 2, 0, 3, 0, 2, 1}));
}

// The words of rows of one word each: the word, or none for an empty row.
std::vector<RowWords> one_word_rows(const std::vector<uint32_t>& sets, int n) {
  std::vector<RowWords> words(n, RowWords{1, 0});
  for (int i = 0; i < n; ++i)
    if (sets[i] != 0) words[i] = {0, 1};
  return words;
}

TEST(Relations, PropagationGivesAComponentOneSet) {
  // 0 -> 1 -> 2 -> 1, 2 -> 3; 4 -> 0. Rows start as single bits.
  Relation relation{{0, 1, 2, 4, 4, 5}, {1, 2, 1, 3, 0}};
  std::vector<uint32_t> sets{1, 2, 4, 8, 16};
  std::vector<RowWords> words = one_word_rows(sets, 5);
  FilledVector<int> component = propagate_over_relation(relation, sets, 1, words);
  EXPECT_EQ(sets, (std::vector<uint32_t>{15, 14, 14, 8, 31}));
  // 1 and 2 form one component; every other element is one of its own
  EXPECT_EQ(component[1], component[2]);
  EXPECT_TRUE(component[1] == 1 || component[1] == 2);
  EXPECT_EQ(component[0], 0);
  EXPECT_EQ(component[3], 3);
  EXPECT_EQ(component[4], 4);
}

TEST(Relations, WholeRowsPropagateAsRowsWithinTheirWords) {
  // Rows of 2 words; 0 -> 1 -> 2 -> 1, 2 -> 3; 4 -> 0; started from 4 and 2 only.
  Relation relation{{0, 1, 2, 4, 4, 5}, {1, 2, 1, 3, 0}};
  std::vector<uint32_t> sets{1, 0, 0, 2, 4, 0, 0, 8, 16, 0};
  std::vector<uint32_t> whole = sets;
  std::vector<RowWords> words{{0, 1}, {1, 2}, {0, 1}, {1, 2}, {0, 1}};
  const std::vector<int> starts{4, 2};
  FilledVector<int> component = propagate_over_relation(relation, sets, 2, words, &starts);
  EXPECT_EQ(propagate_whole_rows(relation, whole, 2, &starts), component);
  EXPECT_EQ(whole, sets);
  EXPECT_EQ(whole, (std::vector<uint32_t>{5, 10, 4, 10, 4, 10, 0, 8, 21, 10}));
}

TEST(Relations, PropagationFromListedElementsLeavesTheOthers) {
  // 0 -> 1 -> 2; 3 -> 2; 4 -> 0. Starting from 1 and 0 (listed twice) completes 0, 1 and 2
  // and leaves 3 and 4 as they were.
  Relation relation{{0, 1, 2, 2, 3, 4}, {1, 2, 2, 0}};
  std::vector<uint32_t> sets{1, 2, 4, 8, 16};
  std::vector<RowWords> words = one_word_rows(sets, 5);
  std::vector<RowWords> extents{{1, 0}, {1, 0}, {0, 1}, {1, 0}, {1, 0}};
  const std::vector<int> starts{1, 0, 0};
  propagate_over_relation(relation, sets, 1, words, &starts);
  EXPECT_EQ(sets, (std::vector<uint32_t>{7, 6, 4, 8, 16}));
  unite_extents(relation, extents, &starts);
  EXPECT_EQ(extents[0].end, 1);
  EXPECT_EQ(extents[1].end, 1);
  EXPECT_EQ(extents[3].end, 0);
  EXPECT_EQ(extents[4].end, 0);
}

TEST(Relations, RowsStoredOnlyWithinTheirExtents) {
  // Rows of 4 words; 0 -> 1 -> 2 -> 1, 2 -> 3; 4 -> 0; 5 alone and empty.
  Relation relation{{0, 1, 2, 4, 4, 5, 5}, {1, 2, 1, 3, 0}};
  const int n = 6, width = 4;
  std::vector<uint32_t> dense(n * width, 0);
  dense[0 * width + 3] = 1;
  dense[1 * width + 1] = 2;
  dense[2 * width + 2] = 4;
  dense[3 * width + 0] = 8;
  dense[4 * width + 3] = 16;
  std::vector<RowWords> words(n, RowWords{width, 0});
  for (int i = 0; i < n; ++i)
    for (int w = 0; w < width; ++w)
      if (dense[i * width + w] != 0) words[i] = {std::min(words[i].first, w), w + 1};

  std::vector<RowWords> extents = words;
  unite_extents(relation, extents);
  FilledVector<ptrdiff_t> row_start(n);
  ptrdiff_t size = 0;
  for (int i = 0; i < n; ++i) {
    row_start[i] = size - extents[i].first;
    size += std::max(0, extents[i].end - extents[i].first);
  }
  EXPECT_EQ(size, 4 + 3 + 3 + 1 + 4);  // row 5 is empty
  std::vector<uint32_t> packed(size, 0);
  for (int i = 0; i < n; ++i)
    for (int w = words[i].first; w < words[i].end; ++w)
      packed[row_start[i] + w] = dense[i * width + w];

  std::vector<RowWords> packed_words = words;
  propagate_over_relation(relation, dense, width, words);
  propagate_over_relation(relation, packed, row_start, packed_words);
  for (int i = 0; i < n; ++i) {
    EXPECT_EQ(packed_words[i].first, words[i].first) << i;
    EXPECT_EQ(packed_words[i].end, words[i].end) << i;
    EXPECT_EQ(extents[i].first, words[i].first) << i;
    EXPECT_EQ(extents[i].end, words[i].end) << i;
    for (int w = words[i].first; w < words[i].end; ++w)
      EXPECT_EQ(packed[row_start[i] + w], dense[i * width + w]) << i << " word " << w;
  }
  EXPECT_EQ(dense[4 * width + 0], 8u);
  EXPECT_EQ(dense[4 * width + 3], 17u);
}

TEST(Relations, PropagationFollowsLongChainsWithoutRecursion) {
  // 0 -> 1 -> ... -> n-1, and the last one back to the first
  const int n = 200000;
  Relation relation{std::vector<int>(n + 1), FilledVector<int>(n)};
  for (int i = 0; i < n; ++i) {
    relation.start[i + 1] = i + 1;
    relation.targets[i] = (i + 1) % n;
  }
  std::vector<uint32_t> sets(n, 0);
  sets[n - 1] = 1;
  sets[n / 2] = 2;
  std::vector<RowWords> words = one_word_rows(sets, n);
  propagate_over_relation(relation, sets, 1, words);
  EXPECT_EQ(std::count(sets.begin(), sets.end(), 3u), n);
}

TEST(Relations, PropagationAgreesWithReachabilityOnRandomRelations) {
  // Chains, diamonds, cycles through elements entered by other paths, self edges and
  // repeated edges: every row ends as the union of the rows its element reaches, and two
  // elements share a component exactly when each reaches the other.
  std::mt19937 random(7);
  const int n = 64;
  for (int round = 0; round < 200; ++round) {
    Relation relation{std::vector<int>(n + 1, 0), {}};
    const int fanout = 1 + round % 3;
    for (int i = 0; i < n; ++i) {
      const int edges = int(random() % (fanout + 1));
      for (int e = 0; e < edges; ++e) {
        // mostly forward, as the includes relation runs, with some edges back
        const int j =
            random() % 4 == 0 ? int(random() % n) : std::min(n - 1, i + 1 + int(random() % 3));
        relation.targets.push_back(j);
        if (random() % 8 == 0) relation.targets.push_back(j);
      }
      relation.start[i + 1] = int(relation.targets.size());
    }
    std::vector<std::vector<bool>> reaches(n, std::vector<bool>(n, false));
    for (int i = 0; i < n; ++i) {
      std::vector<int> todo{i};
      reaches[i][i] = true;
      while (!todo.empty()) {
        const int k = todo.back();
        todo.pop_back();
        for (int e = relation.start[k]; e < relation.start[k + 1]; ++e)
          if (!reaches[i][relation.targets[e]]) {
            reaches[i][relation.targets[e]] = true;
            todo.push_back(relation.targets[e]);
          }
      }
    }
    // row i starts as bit i of two words
    std::vector<uint32_t> sets(2 * n, 0);
    for (int i = 0; i < n; ++i) sets[2 * i + i / 32] = uint32_t{1} << (i % 32);
    std::vector<uint32_t> whole = sets;
    std::vector<RowWords> words(n);
    for (int i = 0; i < n; ++i) words[i] = {i / 32, i / 32 + 1};
    const FilledVector<int> component = propagate_over_relation(relation, sets, 2, words);
    EXPECT_EQ(propagate_whole_rows(relation, whole, 2), component) << "round " << round;
    EXPECT_EQ(whole, sets) << "round " << round;
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j) {
        ASSERT_EQ(bit_test(&sets[2 * i], j), reaches[i][j])
            << "round " << round << ": " << i << " reaching " << j;
        ASSERT_EQ(component[i] == component[j], reaches[i][j] && reaches[j][i])
            << "round " << round << ": " << i << " and " << j;
      }
  }
}

TEST(Lookaheads, GotoNumbersGoUpTo32766) {
  analyse(grammar_with_gotos(32767).text(), Stage::kLookaheads);
  EXPECT_EQ(ngotos, 32767);
}

TEST(Lookaheads, The32768thGotoEndsTheRun) {
  Sandbox box;
  std::string grammar = "%name x\n" + grammar_with_gotos(32768).text();
  RunResult run = run_grammar(box, grammar);
  int line = 1 + int(std::count(grammar.begin(), grammar.end(), '\n'));
  EXPECT_EQ(run.err, "\"test.y\", line " + std::to_string(line) +
                         ": limit of 32767 exceeded, too many gotos\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_FALSE(box.exists("test.tab.c"));
}

}  // namespace
