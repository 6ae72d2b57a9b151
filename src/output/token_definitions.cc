#include "output/token_definitions.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "driver/files.h"
#include "driver/options.h"
#include "output/number_list.h"
#include "output/skeleton.h"
#include "reader/grammar.h"
#include "reader/symbols.h"

namespace {

bool listed(const Symbol* symbol) {
  return symbol->number < ntokens && symbol->name[0] != '\'' && symbol->number != error_token &&
         symbol->name.find('.') == std::string::npos;
}

// The tokens the lists name, in creation order: neither a character literal, "error",
// nor a name with a ".".
std::vector<const Symbol*> listed_tokens() {
  std::vector<const Symbol*> tokens;
  for (const Symbol* symbol = symbol_list_head; symbol != nullptr; symbol = symbol->list_next)
    if (listed(symbol)) tokens.push_back(symbol);
  return tokens;
}

// "const int YY_name_CLASS::" before the format's name and number conversions.
std::string definition_format(const char* name_prefix) {
  return "const int YY_" + settings.parser_name + "_CLASS::" + name_prefix + "%s=%d;\n";
}

// A form cut at its conversions: literal text, the name ("%s") or the number ("%d").
struct FormPart {
  enum Kind { kText, kName, kNumber } kind;
  std::string_view text;
};

std::vector<FormPart> parts_of(std::string_view format) {
  std::vector<FormPart> parts;
  size_t text_start = 0;
  for (size_t i = 0; i + 1 < format.size(); ++i) {
    if (format[i] != '%' || (format[i + 1] != 's' && format[i + 1] != 'd')) continue;
    if (i > text_start)
      parts.push_back({FormPart::kText, format.substr(text_start, i - text_start)});
    parts.push_back({format[i + 1] == 's' ? FormPart::kName : FormPart::kNumber, {}});
    text_start = ++i + 1;
  }
  if (text_start < format.size()) parts.push_back({FormPart::kText, format.substr(text_start)});
  return parts;
}

// One line per token, format taking the name at its "%s" and the user number (or the
// internal number) at its "%d", its only conversions; then one newline.
void write_token_list(FILE* out, const std::vector<const Symbol*>& tokens, const char* format,
                      bool internal_number) {
  // Grammars declare tens of thousands of tokens: the lines are made in memory and
  // written a block at a time.
  const std::vector<FormPart> parts = parts_of(format);
  TextBlock text(out);
  for (const Symbol* symbol : tokens) {
    for (const FormPart& part : parts) {
      if (part.kind == FormPart::kText)
        text.append(part.text);
      else if (part.kind == FormPart::kName)
        text.append(symbol->name);
      else
        text.append_decimal(internal_number ? symbol->number : symbol->user_number);
    }
  }
  text.append('\n');
}

// The list, and in semantic-parser mode the same form with T-prefixed names and
// internal numbers.
void write_lists(FILE* out, const std::vector<const Symbol*>& tokens, const char* format,
                 const char* semantic_format) {
  write_token_list(out, tokens, format, false);
  if (settings.semantic_parser_flag) write_token_list(out, tokens, semantic_format, true);
}

}  // namespace

void emit_token_definitions() {
  // The parser name holds only letters, digits and underscores, so it is safe inside
  // a format.
  const std::string definition = definition_format("");
  const std::string semantic_definition = definition_format("T");
  // Each form follows its own skeleton section: macros, class members, enumerators,
  // then (in the parser file only) the members' definitions.
  const std::pair<const char*, const char*> forms[] = {
      {"#define\t%s\t%d\n", "#define\tT%s\t%d\n"},
      {"static const int %s;\n", "static const int T%s;\n"},
      {"\t,%s=%d\n", "\t,T%s=%d\n"},
      {definition.c_str(), semantic_definition.c_str()},
  };

  const std::vector<const Symbol*> tokens = listed_tokens();
  for (const auto& [format, semantic_format] : forms) {
    copy_skeleton_section(streams.skeleton_in, streams.tables_out);
    write_lists(streams.tables_out, tokens, format, semantic_format);
  }
  copy_skeleton_section(streams.skeleton_in, streams.tables_out);

  if (!options.defines_flag) return;
  for (int form = 0; form < 3; ++form) {
    copy_skeleton_section(streams.header_skeleton_in, streams.defines_out);
    write_lists(streams.defines_out, tokens, forms[form].first, forms[form].second);
  }
  copy_skeleton_section(streams.header_skeleton_in, streams.defines_out);
  if (settings.semantic_parser_flag)
    for (int symbol = ntokens; symbol < nsyms; ++symbol)
      if (sym_names[symbol][0] != '@')
        fprintf(streams.defines_out, "#define\tNT%s\t%d\n", sym_names[symbol].c_str(), symbol);
}
