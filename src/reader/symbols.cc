#include "reader/symbols.h"

#include <deque>
#include <functional>
#include <string_view>
#include <vector>

#include "reader/grammar.h"

Symbol* symbol_list_head = nullptr;
Symbol* symbol_list_tail = nullptr;

namespace {

// The records, found through one open-addressed table of a power-of-two size that is at
// most half full, probed slot by slot. Each slot keeps the full hash of its record's name,
// so a probe compares names only when the hashes agree. Grammars with thousands of
// tokens name them alike (IF_KEYWORD_TOKEN, ELSE_KEYWORD_TOKEN ...), so the hash must
// take in every byte.
struct Slot {
  size_t hash;
  Symbol* symbol;  // null for a free slot
};
std::vector<Slot> slots;
size_t slots_used = 0;
// Owns the records; a deque never moves them while the table lives.
std::deque<Symbol> records;

size_t name_hash(const std::string& name) {
  return std::hash<std::string_view>{}(name);
}

void place(Slot slot) {
  size_t mask = slots.size() - 1;
  size_t i = slot.hash & mask;
  while (slots[i].symbol != nullptr) i = (i + 1) & mask;
  slots[i] = slot;
}

void grow() {
  std::vector<Slot> old(slots.size() * 2, Slot{0, nullptr});
  old.swap(slots);
  for (const Slot& slot : old)
    if (slot.symbol != nullptr) place(slot);
}

}  // namespace

void symbol_table_init() {
  symbol_table_free();
  slots.assign(1024, Slot{0, nullptr});
}

Symbol* lookup_symbol(const std::string& name) {
  size_t hash = name_hash(name);
  size_t mask = slots.size() - 1;
  for (size_t i = hash & mask; slots[i].symbol != nullptr; i = (i + 1) & mask)
    if (slots[i].hash == hash && slots[i].symbol->name == name) return slots[i].symbol;
  ++nsyms;
  Symbol* symbol =
      &records.emplace_back(Symbol{nullptr, name, std::nullopt, 0, 0, 0, 0, SC_UNKNOWN});
  if (2 * ++slots_used > slots.size()) grow();
  place(Slot{hash, symbol});
  if (symbol_list_tail != nullptr)
    symbol_list_tail->list_next = symbol;
  else
    symbol_list_head = symbol;
  symbol_list_tail = symbol;
  return symbol;
}

void symbol_table_free() {
  slots = {};
  slots_used = 0;
  records.clear();
  symbol_list_head = symbol_list_tail = nullptr;
}
