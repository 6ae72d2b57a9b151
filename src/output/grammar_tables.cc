#include "output/grammar_tables.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/lr0.h"
#include "driver/files.h"
#include "output/number_list.h"
#include "output/pack.h"
#include "reader/grammar.h"

namespace {

void emit_limits() {
  fprintf(streams.tables_out, "\n\n#define\tYYFINAL\t\t%d\n", accept_state);
  fprintf(streams.tables_out, "#define\tYYFLAG\t\t%d\n", no_action_entry());
  fprintf(streams.tables_out, "#define\tYYNTBASE\t%d\n", ntokens);
}

// Token numbers the lexer returns become symbol numbers; anything out of range becomes
// nsyms, the empty last name of yytname.
void emit_translation() {
  fprintf(streams.tables_out,
          "\n#define YYTRANSLATE(x) ((unsigned)(x) <= %d ? yytranslate[x] : %d)\n", max_user_token,
          nsyms);
  fprintf(streams.tables_out, "\nstatic const %s yytranslate[] = {     0",
          ntokens <= 126 ? "char" : table_type(0, ntokens - 1));
  write_number_list(streams.tables_out, 1, max_user_token + 1,
                    [](int user_number) { return token_map[user_number]; });
  fputs("\n};\n", streams.tables_out);
}

// yyprhs and yyrhs serve debug traces; the semantic parser needs them always.
void emit_right_hand_sides() {
  if (!settings.semantic_parser_flag)
    fprintf(streams.tables_out, "\n#if YY_%s_DEBUG != 0", settings.parser_name.c_str());

  fprintf(streams.tables_out, "\nstatic const %s yyprhs[] = {     0",
          table_type(0, rule_rhs[nrules]));
  write_number_list(streams.tables_out, 1, nrules + 1, [](int rule) { return rule_rhs[rule]; });
  fputs("\n};\n", streams.tables_out);

  // end markers, and symbols removed as useless, are written as 0
  auto symbol_or_zero = [](int entry) { return entry > 0 ? entry : 0; };
  fprintf(streams.tables_out, "\nstatic const %s yyrhs[] = {%6d",
          table_type(0, *std::max_element(rule_items.begin(), rule_items.end())),
          symbol_or_zero(rule_items[0]));
  write_number_list(streams.tables_out, 1, nitems,
                    [&](int item) { return symbol_or_zero(rule_items[item]); });
  fputs("\n};\n", streams.tables_out);

  if (!settings.semantic_parser_flag) fputs("\n#endif\n", streams.tables_out);
}

void emit_state_symbols() {
  fprintf(streams.tables_out, "\nstatic const %s yystos[] = {     0",
          table_type(state_symbol.data(), state_symbol.data() + nstates));
  write_number_list(streams.tables_out, 1, nstates, [](int state) { return state_symbol[state]; });
  fputs("\n};\n", streams.tables_out);
}

// The characters a name cannot hold as they are inside a C string literal.
constexpr std::array<bool, 256> kNeedsEscape = [] {
  std::array<bool, 256> needs{};
  for (int c = 0; c < 256; ++c) needs[size_t(c)] = c < 32 || c > 126 || c == '"' || c == '\\';
  return needs;
}();

bool needs_escape(std::string_view name) {
  return std::any_of(name.begin(), name.end(), [](unsigned char c) { return kNeedsEscape[c]; });
}

// Appends a name as it stands inside a C string literal; returns the characters written.
int append_escaped(TextBlock& out, std::string_view name) {
  int written = 0;
  for (unsigned char c : name) {
    if (!kNeedsEscape[c]) {
      out.append(char(c));
      written += 1;
      continue;
    }
    out.append('\\');
    written += 2;
    switch (c) {
      case '"':
      case '\\':
        out.append(char(c));
        break;
      case '\n':
        out.append('n');
        break;
      case '\t':
        out.append('t');
        break;
      case '\b':
        out.append('b');
        break;
      default: {
        // "\\%03o"
        const char octal[3] = {char('0' + (c >> 6)), char('0' + ((c >> 3) & 7)),
                               char('0' + (c & 7))};
        out.append(std::string_view(octal, 3));
        written += 2;
      }
    }
  }
  return written;
}

void emit_lines_and_names() {
  // A line past 32767 does not fit a short, and a C++ compiler refuses the narrowing: a
  // grammar file that long gets an int table, which the parser reads in the same way.
  int last_line = 0;
  for (int rule = 1; rule <= nrules; ++rule) last_line = std::max(last_line, rule_line[rule]);
  fprintf(streams.tables_out, "\n#if YY_%s_DEBUG != 0\nstatic const %s yyrline[] = { 0",
          settings.parser_name.c_str(), table_type(0, last_line));
  write_number_list(streams.tables_out, 1, nrules + 1, [](int rule) { return rule_line[rule]; });

  fprintf(streams.tables_out, "\n};\n\nstatic const char * const yytname[] = {   \"%s\"",
          sym_names[0].c_str());
  int column = int(sym_names[0].size()) + 44;
  TextBlock names(streams.tables_out);
  // the entry after the last symbol is the empty name that YYTRANSLATE maps strays to
  for (int symbol = 1; symbol <= nsyms; ++symbol) {
    const SymbolName name = sym_names[symbol];
    // most names need no escape and fit the block's room with their punctuation
    if (name.size() + 4 <= TextBlock::kMaxRoom && !needs_escape(name)) {
      char* p = names.room(name.size() + 4);
      *p++ = ',';
      if (++column > 75) {
        *p++ = '\n';
        column = 0;
      }
      *p++ = '"';
      p = number_text::copy_piece(p, name.data(), name.size());
      *p++ = '"';
      names.end_at(p);
      column += 2 + int(name.size());
      continue;
    }
    names.append(',');
    if (++column > 75) {
      names.append('\n');
      column = 0;
    }
    names.append('"');
    column += 2 + append_escaped(names, name);
    names.append('"');
  }
}

void emit_left_hand_sides_and_lengths() {
  fprintf(streams.tables_out, "\n};\n#endif\n\nstatic const %s yyr1[] = {     0",
          table_type(rule_lhs.data() + 1, rule_lhs.data() + nrules + 1));
  write_number_list(streams.tables_out, 1, nrules + 1, [](int rule) { return rule_lhs[rule]; });

  // from the item indices, so a rule removed as useless keeps its length
  std::vector<int> lengths(nrules + 1, 0);
  for (int rule = 1; rule <= nrules; ++rule) {
    int next_start = rule < nrules ? rule_rhs[rule + 1] : nitems;
    lengths[rule] = next_start - rule_rhs[rule] - 1;
  }
  fprintf(streams.tables_out, "\n};\n\nstatic const %s yyr2[] = {     0",
          table_type(lengths.data(), lengths.data() + lengths.size()));
  write_number_list(streams.tables_out, 1, nrules + 1, [&](int rule) { return lengths[rule]; });
  fputs("\n};\n", streams.tables_out);
}

}  // namespace

void emit_grammar_tables() {
  emit_limits();
  emit_translation();
  emit_right_hand_sides();
  if (settings.semantic_parser_flag) emit_state_symbols();
  emit_lines_and_names();
  emit_left_hand_sides_and_lengths();
}
