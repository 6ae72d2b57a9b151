// The symbol table: one Symbol per name the grammar file uses, found through a hash table
// and also kept in creation order, which is the order symbols are numbered in. It lives
// from the start of reading to the end of grammar packing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "reader/stable_store.h"

// What a symbol is known to be so far.
enum : uint8_t { SC_UNKNOWN = 0, SC_TOKEN = 1, SC_NONTERMINAL = 2 };

// Tens of thousands of these are made for a large grammar, so the fields are packed.
struct Symbol {
  // As written; a character literal keeps its quotes. The table keeps the text, followed by
  // a NUL, so data() is also the name as a C string.
  std::string_view name;
  // From a <type> declaration, null for none; <> gives "". The table keeps one copy of each
  // type name (intern_type_name), so symbols of one type hold the same pointer.
  const std::string* value_type;
  // While reading, a nonterminal's index among the nonterminals; after packing the
  // final symbol number.
  int number;
  int user_number;        // declared token number or literal's code; 0 until given
  uint32_t hash;          // the symbol table's hash of the name, kept for its probes
  int16_t precedence;     // precedence level (at most kMaxModelNumber), 0 for none
  uint8_t associativity;  // ASSOC_* code
  uint8_t symbol_class;   // SC_*
};

// The records in creation order, which is the order symbols are numbered in.
StableStore<Symbol>& all_symbols();

// Empties the table, releasing the records and names of an earlier grammar (sym_names,
// which views those names, is emptied too).
void symbol_table_init();
// The record with this name, made (and counted in nsyms) when there is none.
Symbol* lookup_symbol(std::string_view name);
// The record of the character literal with this code once a lookup has made it, else
// null: grammars write their literals thousands of times, and making a literal's name
// cost more than finding its record.
Symbol*& literal_record(unsigned char code);
// The table's copy of a type name, made on first use; it lives as long as the records.
const std::string* intern_type_name(const std::string& name);
// Releases every record. The names stay for sym_names until the next symbol_table_init.
void symbol_table_free();
