#include "reader/symbols.h"

#include <memory>
#include <vector>

#include "reader/grammar.h"

Symbol* symbol_list_head = nullptr;
Symbol* symbol_list_tail = nullptr;

namespace {

std::vector<Symbol*> buckets;
// Owns the records; they never move while the table lives.
std::vector<std::unique_ptr<Symbol>> records;

}  // namespace

int symbol_hash(const std::string& name) {
  int h = 0;
  for (char c : name) h = ((2 * h) ^ static_cast<int8_t>(c)) & 0x3FFF;
  return h % kSymbolBuckets;
}

void symbol_table_init() {
  symbol_table_free();
  buckets.assign(kSymbolBuckets, nullptr);
}

Symbol* lookup_symbol(const std::string& name) {
  int bucket = symbol_hash(name);
  for (Symbol* symbol = buckets[bucket]; symbol != nullptr; symbol = symbol->hash_next)
    if (symbol->name == name) return symbol;
  ++nsyms;
  records.push_back(std::make_unique<Symbol>(
      Symbol{buckets[bucket], nullptr, name, std::nullopt, 0, 0, 0, 0, SC_UNKNOWN}));
  Symbol* symbol = records.back().get();
  buckets[bucket] = symbol;
  if (symbol_list_tail != nullptr)
    symbol_list_tail->list_next = symbol;
  else
    symbol_list_head = symbol;
  symbol_list_tail = symbol;
  return symbol;
}

void symbol_table_free() {
  records.clear();
  buckets.clear();
  symbol_list_head = symbol_list_tail = nullptr;
}
