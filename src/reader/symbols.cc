#include "reader/symbols.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "reader/grammar.h"
#include "reader/stable_store.h"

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

// The records, and their names in blocks of their own that never move while the table
// lives (the names a while longer, for sym_names): grammars declare tens of thousands of tokens, and an allocation for each record and
// each longer name made allocation the larger part of reading them.
StableStore<Symbol> records;

std::vector<std::unique_ptr<char[]>> name_blocks;
char* name_space = nullptr;  // the unused end of the last name block
size_t name_space_left = 0;
constexpr size_t kNameBlock = 1 << 14;

// The type names the records point to; a grammar has few of them.
std::set<std::string, std::less<>> type_names;

// A copy of name with a NUL after it.
std::string_view store_name(std::string_view name) {
  if (name.size() + 1 > name_space_left) {
    size_t size = std::max(kNameBlock, name.size() + 1);
    name_blocks.push_back(std::make_unique_for_overwrite<char[]>(size));
    name_space = name_blocks.back().get();
    name_space_left = size;
  }
  char* stored = name_space;
  std::memcpy(stored, name.data(), name.size());
  stored[name.size()] = '\0';
  name_space += name.size() + 1;
  name_space_left -= name.size() + 1;
  return {stored, name.size()};
}

// Eight bytes at a time, each word mixed in by a multiplication: the general string hash
// cost as much as the rest of a lookup.
size_t name_hash(std::string_view name) {
  constexpr uint64_t kMultiplier = 0x9e3779b97f4a7c15;
  uint64_t hash = name.size();
  auto mix = [&](uint64_t word) {
    hash = (hash ^ word) * kMultiplier;
    hash ^= hash >> 29;
  };
  const char* next = name.data();
  size_t left = name.size();
  for (; left >= 8; left -= 8, next += 8) {
    uint64_t word;
    std::memcpy(&word, next, 8);
    mix(word);
  }
  if (left > 0) {
    // the last eight bytes of a longer name, some of them taken in once more
    uint64_t word = 0;
    if (name.size() >= 8)
      std::memcpy(&word, name.data() + name.size() - 8, 8);
    else
      for (size_t i = 0; i < left; ++i) word = word << 8 | static_cast<unsigned char>(next[i]);
    mix(word);
  }
  return static_cast<size_t>(hash * kMultiplier);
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
  sym_names.clear();
  name_blocks.clear();
  name_space = nullptr;
  name_space_left = 0;
  slots.assign(1024, Slot{0, nullptr});
}

Symbol* lookup_symbol(std::string_view name) {
  size_t hash = name_hash(name);
  size_t mask = slots.size() - 1;
  for (size_t i = hash & mask; slots[i].symbol != nullptr; i = (i + 1) & mask)
    if (slots[i].hash == hash && slots[i].symbol->name == name) return slots[i].symbol;
  ++nsyms;
  Symbol* symbol = records.add(Symbol{nullptr, store_name(name), nullptr, 0, 0, 0, 0, SC_UNKNOWN});
  if (2 * ++slots_used > slots.size()) grow();
  place(Slot{hash, symbol});
  if (symbol_list_tail != nullptr)
    symbol_list_tail->list_next = symbol;
  else
    symbol_list_head = symbol;
  symbol_list_tail = symbol;
  return symbol;
}

const std::string* intern_type_name(const std::string& name) {
  return &*type_names.insert(name).first;
}

void symbol_table_free() {
  slots = {};
  slots_used = 0;
  records.clear();
  type_names.clear();
  symbol_list_head = symbol_list_tail = nullptr;
}
