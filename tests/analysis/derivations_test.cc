// The rules of each nonterminal and the nullable nonterminals.
#include "analysis/derivations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader/grammar.h"
#include "support/case_names.h"
#include "support/pipeline.h"

namespace {

using Numbers = std::vector<int>;

// The list of a nonterminal, its -1 terminator included.
Numbers derivations_of(const std::string& name) {
  Numbers list;
  const int* rule = derivations[symbol_number(name)];
  do list.push_back(*rule);
  while (*rule++ >= 0);
  return list;
}

TEST(Derivations, ListTheRulesOfEachNonterminalInOrder) {
  analyse("%%\ns: a b ;\na: 'x' ;\nb: 'y' ;\na: 'z' ;\nb: ;\na: ;\n", Stage::kNullable);
  EXPECT_EQ(derivations_of("s"), (Numbers{1, -1}));
  EXPECT_EQ(derivations_of("a"), (Numbers{2, 4, 6, -1}));
  EXPECT_EQ(derivations_of("b"), (Numbers{3, 5, -1}));
  EXPECT_EQ(derivations[0], nullptr);
}

TEST(Derivations, LeaveOutRemovedRules) {
  // u, w and their rules are removed; the empty rule of u with them
  analyse("%%\ns: 'a' | w ;\nu: w | ;\nw: w 'b' ;\n", Stage::kNullable);
  ASSERT_EQ(nvars, 1);
  EXPECT_EQ(derivations_of("s"), (Numbers{1, -1}));
  EXPECT_EQ(nullable[symbol_number("s")], 0);
}

struct Nullable {
  std::string grammar;
  std::string nullable;  // the nullable nonterminals in number order
};

class NullableSymbols : public testing::TestWithParam<Nullable> {};

TEST_P(NullableSymbols, AreTheLeastSet) {
  analyse(GetParam().grammar, Stage::kNullable);
  ASSERT_EQ(nullable.size(), size_t(nsyms));
  std::string found;
  for (int s = 0; s < nsyms; ++s) {
    if (!nullable[s]) continue;
    EXPECT_GE(s, ntokens);
    found += (found.empty() ? "" : " ") + sym_names[s];
  }
  EXPECT_EQ(found, GetParam().nullable);
}

INSTANTIATE_TEST_SUITE_P(
    Derivations, NullableSymbols,
    testing::Values(
        Nullable{"%%\ns: 'a' ;\n", ""}, Nullable{"%%\ns: ;\n", "s"},
        // the pending count of the first rule drops twice
        Nullable{"%%\na: b b ;\nb: ;\n", "a b"}, Nullable{"%%\ns: a ;\na: a | 'x' ;\n", ""},
        Nullable{"%%\na: b ;\nb: c ;\nc: ;\n", "a b c"},
        // a token anywhere on the right side
        Nullable{"%%\na: b 'x' ;\nb: ;\n", "b"}, Nullable{"%%\na: 'x' b ;\nb: ;\n", "b"},
        // through a cycle, once one member has an empty rule
        Nullable{"%%\ns: a 'x' ;\na: b c ;\nb: a | ;\nc: b b ;\n", "a b c"},
        Nullable{"%%\ns: a ;\na: b | 'y' ;\nb: a ;\n", ""},
        // removed rules do not count, even an empty one
        Nullable{"%%\ns: 'a' ;\nu: w ;\nw: w 'b' ;\n", ""}, Nullable{"%%\ns: 'a' ;\nu: ;\n", ""}),
    named_by(&Nullable::grammar));

}  // namespace
