/*
 * Captures generated table text and parses it back into named arrays and #define values. Lookups
 * then follow the packed scheme: a row's base plus the key gives a slot, which counts only when
 * check holds the key there. Otherwise the row's default is used.
 */
#include "support/parsed_tables.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "driver/files.h"
#include "support/load_grammar.h"

std::string captured_tables(void (*writer)()) {
  FILE* saved = streams.tables_out;
  // tables_out is swapped only while the writer runs and is restored afterwards.
  streams.tables_out = tmpfile();
  writer();
  std::string text = stream_text(streams.tables_out);
  fclose(streams.tables_out);
  streams.tables_out = saved;
  return text;
}

// Scans by hand: std::regex recurses per character and overflows the stack on big tables.
ParsedTables parse_tables(const std::string& text) {
  ParsedTables tables;
  for (size_t at = text.find("static const "); at != std::string::npos;
       at = text.find("static const ", at + 1)) {
    // only array definitions, which hold their "[] = {" on the line they begin
    size_t line_end = text.find('\n', at);
    // The search stays on the declaration's own line, so a non-array "static const" does not pick
    // up a later array's brackets.
    size_t name_end = std::string_view(text).substr(at, line_end - at).find("[] = {");
    if (name_end == std::string_view::npos) continue;
    name_end += at;
    size_t name_start = text.rfind(' ', name_end) + 1;
    size_t body_end = text.find("};", name_end);
    std::vector<int>& values = tables.arrays[text.substr(name_start, name_end - name_start)];
    // Skips the six characters of "[] = {".
    const char* p = text.c_str() + name_end + 6;
    const char* end = text.c_str() + body_end;
    while (p < end) {
      char* next;
      long value = strtol(p, &next, 10);
      // strtol takes nothing at commas, blanks or line breaks, so those bytes are stepped over one
      // at a time.
      if (next == p) {
        ++p;
        continue;
      }
      values.push_back(int(value));
      p = next;
    }
  }
  for (size_t at = text.find("#define\t"); at != std::string::npos;
       at = text.find("#define\t", at + 1)) {
    // Skips the eight characters of "#define\t".
    size_t name_start = at + 8;
    size_t name_end = text.find('\t', name_start);
    size_t line_end = text.find('\n', name_end);
    std::string value = text.substr(name_end, line_end - name_end);
    char* next;
    long number = strtol(value.c_str(), &next, 10);
    // Only macros whose value starts with a decimal number are kept.
    if (next != value.c_str())
      tables.macros[text.substr(name_start, name_end - name_start)] = int(number);
  }
  auto array = [&](const char* name) {
    auto found = tables.arrays.find(name);
    return found == tables.arrays.end() ? nullptr : &found->second;
  };
  tables.pact = array("yypact");
  tables.pgoto = array("yypgoto");
  tables.defact = array("yydefact");
  tables.defgoto = array("yydefgoto");
  tables.table = array("yytable");
  tables.check = array("yycheck");
  if (tables.macros.count("YYLAST")) tables.last = tables.macros["YYLAST"];
  if (tables.macros.count("YYFLAG")) tables.flag = tables.macros["YYFLAG"];
  return tables;
}

int ParsedTables::entry(int base, int key) const {
  // A base equal to YYFLAG means the row has no packed entries at all.
  if (base == flag) return 0;
  int slot = base + key;
  // With base 10 and key 3, slot 13 counts only if check[13] is 3 and 13 is no greater than
  // YYLAST.
  if (slot < 0 || slot > last || check->at(slot) != key) return 0;
  return table->at(slot);
}

int ParsedTables::action(int state, int token) const {
  int packed = entry(pact->at(state), token);
  if (packed != 0) return packed;
  int rule = defact->at(state);
  // A default of 0 means no rule to reduce, so the answer is an error.
  return rule != 0 ? -rule : flag;
}

int ParsedTables::go_to(int nonterminal_index, int state) const {
  int packed = entry(pgoto->at(nonterminal_index), state);
  return packed != 0 ? packed : defgoto->at(nonterminal_index);
}
