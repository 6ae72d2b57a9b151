// first_derives and the closure of kernels.
#include "analysis/closure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "reader/grammar.h"
#include "support/case_names.h"
#include "support/pipeline.h"

namespace {

using Numbers = std::vector<int>;
using Rules = std::vector<int>;

const char* const kExpressions =
    "%token ID\n%%\n"
    "expr: expr '+' term | term ;\n"
    "term: term '*' factor | factor ;\n"
    "factor: '(' expr ')' | ID ;\n";

// Empty for a nonterminal without a row (every row holds the nonterminal's own rules).
Rules first_derives_of(const std::string& name) {
  const uint32_t* row = first_derives_row(symbol_number(name));
  Rules rules;
  if (row == nullptr) return rules;
  for (int r = 0; r < ruleset_words * 32; ++r)
    if ((row[r / 32] >> (r % 32)) & 1) rules.push_back(r);
  return rules;
}

Numbers closure_of(const Numbers& kernel) {
  close_item_set(kernel.data(), int(kernel.size()));
  return Numbers(closure_items.begin(), closure_items.begin() + closure_end);
}

// The start items of the added rules, which must be 0 outside their words.
Numbers added_items_of(const Numbers& kernel) {
  AddedRules added = rules_added_to(kernel.data(), int(kernel.size()));
  Numbers items;
  for (int r = 0; r < ruleset_words * 32; ++r) {
    if (!((added.set[r / 32] >> (r % 32)) & 1)) continue;
    EXPECT_TRUE(r / 32 >= added.first_word && r / 32 < added.end_word) << "rule " << r;
    items.push_back(rule_rhs[r]);
  }
  return items;
}

TEST(Closure, FirstDerivesHoldsTheLeftmostRules) {
  analyse(kExpressions, Stage::kNullable);
  prepare_closure(nitems);
  EXPECT_EQ(ruleset_words, 1);
  EXPECT_EQ(first_derives_of("expr"), (Rules{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(first_derives_of("term"), (Rules{3, 4, 5, 6}));
  // begins only with tokens: its own rules
  EXPECT_EQ(first_derives_of("factor"), (Rules{5, 6}));
  release_closure();
}

TEST(Closure, LeftRecursionThroughTwoNonterminals) {
  analyse("%%\na: b 'x' ;\nb: a 'y' | 'z' ;\n", Stage::kNullable);
  prepare_closure(nitems);
  EXPECT_EQ(first_derives_of("a"), (Rules{1, 2, 3}));
  // b never follows a dot and begins the rules of a alone: folded into a's row
  EXPECT_EQ(first_derives_of("b"), Rules{});
  release_closure();
}

TEST(Closure, RowsForSymbolsAfterDotsAndSharedLeftCorners) {
  analyse("%%\ns: a b | c ;\na: d 'x' ;\nb: d 'y' | 'z' ;\nc: e ;\nd: 'w' ;\ne: 'v' ;\n",
          Stage::kNullable);
  prepare_closure(nitems);
  EXPECT_EQ(first_derives_of("s"), (Rules{1, 2, 3, 6, 7, 8}));
  EXPECT_EQ(first_derives_of("a"), Rules{});
  EXPECT_EQ(first_derives_of("b"), (Rules{4, 5, 7}));  // after a
  EXPECT_EQ(first_derives_of("c"), Rules{});
  EXPECT_EQ(first_derives_of("d"), Rules{7});  // begins the rules of a and b
  EXPECT_EQ(first_derives_of("e"), Rules{});
  EXPECT_EQ(closure_of({}), (Numbers{0, 3, 5, 13, 15, 17}));
  release_closure();
}

TEST(Closure, RuleSetsSpanWords) {
  // 40 rules: rule 32 is bit 0 of the second word
  std::string grammar = "%%\ns: a ;\na: 'x'";
  for (int r = 3; r <= 40; ++r) grammar += " | 'x' 'x'";
  analyse(grammar + " ;\n", Stage::kNullable);
  prepare_closure(nitems);
  EXPECT_EQ(ruleset_words, 2);
  Rules all;
  for (int r = 1; r <= 40; ++r) all.push_back(r);
  EXPECT_EQ(first_derives_of("s"), all);
  EXPECT_EQ(closure_of({}).size(), 40u);
  EXPECT_EQ(closure_of({}).back(), rule_rhs[40]);
  release_closure();
}

struct Kernel {
  std::string grammar;
  Numbers kernel;
  Numbers closure;
};

class KernelClosure : public testing::TestWithParam<Kernel> {};

TEST_P(KernelClosure, MergesKernelAndRuleStartsInOrder) {
  analyse(GetParam().grammar, Stage::kNullable);
  prepare_closure(nitems);
  EXPECT_EQ(closure_of(GetParam().kernel), GetParam().closure);
  release_closure();
}

// The added rules are the closure without its kernel, alone, whether or not a closure was
// built before: each call leaves no rules of the one before.
TEST_P(KernelClosure, AddsTheRulesOfTheClosureBeyondTheKernel) {
  analyse(GetParam().grammar, Stage::kNullable);
  prepare_closure(nitems);
  Numbers expected;
  for (int item : closure_of(GetParam().kernel))
    if (std::find(GetParam().kernel.begin(), GetParam().kernel.end(), item) ==
        GetParam().kernel.end())
      expected.push_back(item);
  EXPECT_EQ(added_items_of({}), closure_of({}));
  EXPECT_EQ(added_items_of(GetParam().kernel), expected);
  EXPECT_EQ(added_items_of(GetParam().kernel), expected);
  EXPECT_EQ(closure_of(GetParam().kernel), GetParam().closure);
  release_closure();
}

// Items of the expressions: rule 1 at 0-3, 2 at 4-5, 3 at 6-9, 4 at 10-11, 5 at 12-15, 6 at
// 16-17.
INSTANTIATE_TEST_SUITE_P(
    Closure, KernelClosure,
    testing::Values(
        // the initial state: the start items of all six rules, in rule order
        Kernel{kExpressions, {}, {0, 4, 6, 10, 12, 16}},
        // expr . '+' term  and  '(' . expr ')'
        Kernel{kExpressions, {1, 13}, {0, 1, 4, 6, 10, 12, 13, 16}},
        // expr '+' . term
        Kernel{kExpressions, {2}, {2, 6, 10, 12, 16}},
        // completed items are their own closure
        Kernel{kExpressions, {3, 9}, {3, 9}},
        // in front of a nonterminal whose only rule is empty: its start is its end
        Kernel{"%%\ns: 'a' e 'b' ;\ne: ;\n", {1}, {1, 4}},
        Kernel{"%%\ns: 'a' e 'b' ;\ne: ;\n", {}, {0}}),
    named_by(&Kernel::grammar));

}  // namespace
