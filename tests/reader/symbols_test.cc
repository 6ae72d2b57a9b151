// The symbol table: lookups and creation order.
#include "reader/symbols.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader/grammar.h"

namespace {

TEST(SymbolTable, OneRecordPerNameInCreationOrder) {
  nsyms = 1;
  symbol_table_init();
  Symbol* b = lookup_symbol("ab");
  Symbol* a = lookup_symbol("a");
  Symbol* upper = lookup_symbol("A");
  EXPECT_EQ(lookup_symbol("a"), a);
  EXPECT_NE(upper, a);
  EXPECT_EQ(nsyms, 4);
  std::vector<std::string> order;
  for (Symbol* s = symbol_list_head; s != nullptr; s = s->list_next) order.emplace_back(s->name);
  EXPECT_EQ(order, (std::vector<std::string>{"ab", "a", "A"}));
  EXPECT_EQ(symbol_list_tail, upper);
  EXPECT_EQ(b->symbol_class, SC_UNKNOWN);
  EXPECT_EQ(b->user_number, 0);
  EXPECT_FALSE(b->value_type);
  symbol_table_free();
  EXPECT_EQ(symbol_list_head, nullptr);
}

TEST(SymbolTable, ManyNamesWithACommonEnding) {
  // enough names to grow the table several times; all end alike, as keyword tokens do
  nsyms = 1;
  symbol_table_init();
  const int count = 5000;
  std::vector<Symbol*> made;
  for (int i = 0; i < count; ++i) made.push_back(lookup_symbol("T" + std::to_string(i) + "_TOKEN"));
  EXPECT_EQ(nsyms, count + 1);
  for (int i = count - 1; i >= 0; --i)
    EXPECT_EQ(lookup_symbol("T" + std::to_string(i) + "_TOKEN"), made[i]) << i;
  EXPECT_EQ(made[0]->name, "T0_TOKEN");  // records stay where they were made
  int position = 0;
  for (Symbol* s = symbol_list_head; s != nullptr; s = s->list_next) {
    ASSERT_LT(position, count);
    EXPECT_EQ(s, made[position++]);
  }
  EXPECT_EQ(position, count);
  EXPECT_EQ(nsyms, count + 1);
  symbol_table_free();
}

}  // namespace
