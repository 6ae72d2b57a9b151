// The symbol table: lookups and creation order.
#include "reader/symbols.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader/grammar.h"

namespace {

TEST(SymbolTable, OneRecordPerNameInCreationOrder) {
  // nsyms is a global counter that the test sets itself before init. Each new name adds one, so
  // three names leave it at 4.
  nsyms = 1;
  symbol_table_init();
  Symbol* b = lookup_symbol("ab");
  Symbol* a = lookup_symbol("a");
  Symbol* upper = lookup_symbol("A");
  // A second lookup of "a" returns the same record and adds nothing to nsyms, while "A" is a
  // different name.
  EXPECT_EQ(lookup_symbol("a"), a);
  EXPECT_NE(upper, a);
  EXPECT_EQ(nsyms, 4);
  std::vector<Symbol*> order;
  all_symbols().for_each([&](Symbol& s) { order.push_back(&s); });
  EXPECT_EQ(order, (std::vector<Symbol*>{b, a, upper}));
  EXPECT_EQ(b->name, "ab");
  EXPECT_EQ(b->symbol_class, SC_UNKNOWN);
  EXPECT_EQ(b->user_number, 0);
  EXPECT_EQ(b->precedence, 0);
  EXPECT_EQ(b->associativity, ASSOC_NONE);
  EXPECT_FALSE(b->value_type);
  // After symbol_table_free, for_each visits no record.
  symbol_table_free();
  int left = 0;
  all_symbols().for_each([&](Symbol&) { ++left; });
  EXPECT_EQ(left, 0);
}

TEST(SymbolTable, ManyNamesWithACommonEnding) {
  // enough names to grow the table several times; all end alike, as keyword tokens do
  nsyms = 1;
  symbol_table_init();
  const int count = 5000;
  std::vector<Symbol*> made;
  for (int i = 0; i < count; ++i) made.push_back(lookup_symbol("T" + std::to_string(i) + "_TOKEN"));
  EXPECT_EQ(nsyms, count + 1);
  // Looking every name up again, last first and after the table has grown, must return the records
  // made at first. nsyms must also stay at 5001, so no duplicate was created.
  for (int i = count - 1; i >= 0; --i)
    EXPECT_EQ(lookup_symbol("T" + std::to_string(i) + "_TOKEN"), made[i]) << i;
  EXPECT_EQ(made[0]->name, "T0_TOKEN");  // records stay where they were made
  std::vector<Symbol*> order;
  all_symbols().for_each([&](Symbol& s) { order.push_back(&s); });
  EXPECT_EQ(order, made);
  EXPECT_EQ(nsyms, count + 1);
  symbol_table_free();
}

}  // namespace
