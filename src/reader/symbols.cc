#include "reader/symbols.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "reader/grammar.h"

namespace {

// The records, found through one open-addressed table of a power-of-two size that is at
// most half full, probed slot by slot. A slot is just the record's address (null for a free
// one): with tens of thousands of symbols the table is a good part of the memory a run
// touches, and the probe reads the record anyway. The record keeps the hash of its name,
// so a probe compares names only when the hashes agree. Grammars with thousands of tokens
// name them alike (IF_KEYWORD_TOKEN, ELSE_KEYWORD_TOKEN ...), so the hash must take in
// every byte.
std::vector<Symbol*> slots;
size_t slots_used = 0;

// The records, and their names in blocks of their own that never move while the table
// lives (the names a while longer, for sym_names): grammars declare tens of thousands of
// tokens, and an allocation for each record and each longer name made allocation the larger
// part of reading them.
StableStore<Symbol> records;

std::vector<std::unique_ptr<char[]>> name_blocks;
char* name_space = nullptr;  // the unused end of the last name block
size_t name_space_left = 0;
constexpr size_t kNameBlock = 1 << 14;

std::array<Symbol*, 256> literal_records{};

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
uint32_t name_hash(std::string_view name) {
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
    if (name.size() >= 8) {
      std::memcpy(&word, name.data() + name.size() - 8, 8);
    } else if (left >= 4) {
      // the first and the last four bytes, which overlap for fewer than eight. The last go
      // low: names such as K12 and K13 differ there, and the home slot comes from low bits.
      uint32_t first, last;
      std::memcpy(&first, next, 4);
      std::memcpy(&last, next + left - 4, 4);
      word = uint64_t{first} << 32 | last;
    } else {
      // one to three bytes: the first, the middle and the last cover them
      auto byte = [&](size_t i) { return uint64_t{static_cast<unsigned char>(next[i])}; };
      word = byte(0) << 16 | byte(left / 2) << 8 | byte(left - 1);
    }
    mix(word);
  }
  return static_cast<uint32_t>(hash * kMultiplier);
}

void place(Symbol* symbol) {
  size_t mask = slots.size() - 1;
  size_t i = symbol->hash & mask;
  while (slots[i] != nullptr) i = (i + 1) & mask;
  slots[i] = symbol;
}

void grow() {
  std::vector<Symbol*> old(slots.size() * 2, nullptr);
  old.swap(slots);
  for (Symbol* symbol : old)
    if (symbol != nullptr) place(symbol);
}

}  // namespace

void symbol_table_init() {
  symbol_table_free();
  sym_names.clear();
  name_blocks.clear();
  name_space = nullptr;
  name_space_left = 0;
  slots.assign(1024, nullptr);
}

Symbol* lookup_symbol(std::string_view name) {
  uint32_t hash = name_hash(name);
  Symbol* const* table = slots.data();
  size_t mask = slots.size() - 1;
  for (size_t i = hash & mask; Symbol* symbol = table[i]; i = (i + 1) & mask)
    if (symbol->hash == hash && symbol->name == name) return symbol;
  ++nsyms;
  Symbol* symbol =
      records.add(Symbol{store_name(name), nullptr, 0, 0, hash, 0, ASSOC_NONE, SC_UNKNOWN});
  if (2 * ++slots_used > slots.size()) grow();
  place(symbol);
  return symbol;
}

StableStore<Symbol>& all_symbols() {
  return records;
}

Symbol*& literal_record(unsigned char code) {
  return literal_records[code];
}

const std::string* intern_type_name(const std::string& name) {
  return &*type_names.insert(name).first;
}

void symbol_table_free() {
  slots = decltype(slots)();  // freed for the later stages; assigning {} keeps the storage
  slots_used = 0;
  records.clear();
  literal_records.fill(nullptr);
  type_names.clear();
}
