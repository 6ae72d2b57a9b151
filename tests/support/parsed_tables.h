// Reading back the tables the generator writes.
#pragma once

#include <map>
#include <string>
#include <vector>

// Runs the given writer with tables_out pointing at a fresh stream; returns what it wrote.
std::string captured_tables(void (*writer)());

// The numeric arrays and #define values of generated table text, by name, looked up the
// way the generated parser looks them up.
struct ParsedTables {
  std::map<std::string, std::vector<int>> arrays;
  std::map<std::string, int> macros;

  // The tables of the lookup rule, found once: decoding all of a large grammar's tables
  // through the maps would cost more than the rest of a test.
  const std::vector<int>* pact = nullptr;
  const std::vector<int>* pgoto = nullptr;
  const std::vector<int>* defact = nullptr;
  const std::vector<int>* defgoto = nullptr;
  const std::vector<int>* table = nullptr;
  const std::vector<int>* check = nullptr;
  int last = 0;
  int flag = -32768;  // YYFLAG, when the text defines it

  ParsedTables() = default;
  ParsedTables(const ParsedTables&) = delete;
  ParsedTables(ParsedTables&&) = default;

  const std::vector<int>& operator[](const std::string& name) const { return arrays.at(name); }
  // The packed entry of a vector with the given base for a key, or 0 when it has none.
  int entry(int base, int key) const;
  // What the parser does in a state on a token: a state to shift to, -rule to reduce, or
  // flag for an error.
  int action(int state, int token) const;
  // The state a goto on the nonterminal (counted from 0) leads to from the state.
  int go_to(int nonterminal_index, int state) const;
};
ParsedTables parse_tables(const std::string& text);
