#include "reader/symbols.h"

#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "reader/grammar.h"

Symbol* symbol_list_head = nullptr;
Symbol* symbol_list_tail = nullptr;

namespace {

// The records of each bucket, by name. The fixed hash keeps 14 bits that only the last 14
// bytes of a name decide, so names with a common ending (IF_KEYWORD_TOKEN,
// ELSE_KEYWORD_TOKEN ...) share a bucket: walking a chain there would make reading
// quadratic in the number of symbols. The keys view the names of the records.
std::vector<std::unordered_map<std::string_view, Symbol*>> buckets;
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
  buckets.assign(kSymbolBuckets, {});
}

Symbol* lookup_symbol(const std::string& name) {
  std::unordered_map<std::string_view, Symbol*>& bucket = buckets[symbol_hash(name)];
  auto found = bucket.find(name);
  if (found != bucket.end()) return found->second;
  ++nsyms;
  records.push_back(
      std::make_unique<Symbol>(Symbol{nullptr, name, std::nullopt, 0, 0, 0, 0, SC_UNKNOWN}));
  Symbol* symbol = records.back().get();
  bucket.emplace(symbol->name, symbol);
  if (symbol_list_tail != nullptr)
    symbol_list_tail->list_next = symbol;
  else
    symbol_list_head = symbol;
  symbol_list_tail = symbol;
  return symbol;
}

void symbol_table_free() {
  buckets.clear();
  records.clear();
  symbol_list_head = symbol_list_tail = nullptr;
}
