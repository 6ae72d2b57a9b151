// The symbol table: its hash, lookups and creation order.
#include "reader/symbols.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader/grammar.h"
#include "support/case_names.h"

namespace {

struct Hash {
  std::string name;
  int bucket;
};

class SymbolHash : public testing::TestWithParam<Hash> {};

TEST_P(SymbolHash, TakesBytesAsSigned) {
  EXPECT_EQ(symbol_hash(GetParam().name), GetParam().bucket);
}

INSTANTIATE_TEST_SUITE_P(
    Symbols, SymbolHash,
    testing::Values(Hash{"", 0}, Hash{"a", 97}, Hash{"ab", 160},
                    // (0 ^ -23) & 0x3FFF = 16361, modulo 1009
                    Hash{"\xe9", 217},
                    // 2 * 16361 = 0x7FD2, ^ -23 (0xFFE9) = 0x803B, masked to 0x3B
                    Hash{"\xe9\xe9", 59}, Hash{"error", 179},
                    // longer names are masked to 14 bits on the way
                    Hash{"abcdefghijklmnop", 538}),
    named_by(&Hash::name));

TEST(SymbolTable, OneRecordPerNameInCreationOrder) {
  nsyms = 1;
  symbol_table_init();
  // "a" and "ab" fall into different buckets; creation order ignores that.
  Symbol* b = lookup_symbol("ab");
  Symbol* a = lookup_symbol("a");
  Symbol* upper = lookup_symbol("A");
  EXPECT_EQ(lookup_symbol("a"), a);
  EXPECT_NE(upper, a);
  EXPECT_EQ(nsyms, 4);
  std::vector<std::string> order;
  for (Symbol* s = symbol_list_head; s != nullptr; s = s->list_next) order.push_back(s->name);
  EXPECT_EQ(order, (std::vector<std::string>{"ab", "a", "A"}));
  EXPECT_EQ(symbol_list_tail, upper);
  EXPECT_EQ(b->symbol_class, SC_UNKNOWN);
  EXPECT_EQ(b->user_number, 0);
  EXPECT_FALSE(b->value_type);
  symbol_table_free();
  EXPECT_EQ(symbol_list_head, nullptr);
}

TEST(SymbolTable, CollidingNamesShareABucket) {
  // Any two-letter name in the same bucket as "ab" will do.
  nsyms = 1;
  symbol_table_init();
  std::string first, second;
  for (char x = 'A'; x <= 'z' && second.empty(); ++x)
    for (char y = 'A'; y <= 'z' && second.empty(); ++y) {
      std::string name{x, y};
      if (name != "ab" && symbol_hash(name) == symbol_hash("ab")) second = name;
    }
  ASSERT_FALSE(second.empty());
  Symbol* one = lookup_symbol("ab");
  Symbol* two = lookup_symbol(second);
  EXPECT_NE(one, two);
  EXPECT_EQ(lookup_symbol("ab"), one);
  EXPECT_EQ(lookup_symbol(second), two);
  EXPECT_EQ(nsyms, 3);
  symbol_table_free();
}

}  // namespace
