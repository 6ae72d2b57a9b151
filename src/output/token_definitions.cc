#include "output/token_definitions.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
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
  tokens.reserve(size_t(ntokens));  // grown by doubling, the list would touch twice its size
  all_symbols().for_each([&](const Symbol& symbol) {
    if (listed(&symbol)) tokens.push_back(&symbol);
  });
  return tokens;
}

// How each listed token is written in one form of the list: prefix, name, middle and, in
// the forms that show its number, the number and suffix.
struct ListForm {
  std::string prefix;
  std::string middle;
  bool numbered;
  std::string suffix;
};

// A listed token's number as text, made once for the forms that show it.
struct NumberText {
  char text[11];  // "-2147483648" at the most
  uint8_t size;
  std::string_view view() const { return {text, size}; }
};

std::vector<NumberText> number_texts(const std::vector<const Symbol*>& tokens,
                                     bool internal_number) {
  std::vector<NumberText> texts(tokens.size());
  for (size_t k = 0; k < tokens.size(); ++k) {
    // the digits end 24 bytes in, so a whole text's worth can be moved from their start
    char digits[24 + sizeof texts[k].text];
    char* const end = digits + 24;
    const char* first = number_text::format_decimal(
        end, internal_number ? tokens[k]->number : tokens[k]->user_number);
    texts[k].size = uint8_t(end - first);
    std::memcpy(texts[k].text, first, sizeof texts[k].text);
  }
  return texts;
}

// A literal piece of a form, stored so that it is copied with one fixed-size move: such a
// move writes kSize bytes wherever the piece is shorter, which the next pieces overwrite.
struct PaddedText {
  static constexpr size_t kSize = 32;
  char bytes[kSize] = {};
  size_t size;
  explicit PaddedText(std::string_view text) : size(text.size()) {
    std::memcpy(bytes, text.data(), std::min(size, kSize));
  }
  char* copy_to(char* to) const {
    std::memcpy(to, bytes, kSize);
    return to + size;
  }
};

// One line per token in the form, then one newline.
void write_token_list(FILE* out, const std::vector<const Symbol*>& tokens,
                      const std::vector<NumberText>& numbers, const ListForm& form) {
  // Grammars declare tens of thousands of tokens: the lines are made in memory and
  // written a block at a time, a line in one piece of the block where it fits, with the
  // form's texts moved whole.
  const PaddedText prefix(form.prefix), middle(form.middle), suffix(form.suffix);
  const size_t text_size = prefix.size + middle.size + suffix.size;
  const bool padded = std::max({prefix.size, middle.size, suffix.size}) <= PaddedText::kSize;
  TextBlock text(out);
  for (size_t k = 0; k < tokens.size(); ++k) {
    const std::string_view name = tokens[k]->name;
    const NumberText& number = numbers[k];
    const size_t line_size = text_size + name.size() + (form.numbered ? number.size : 0);
    if (!padded || line_size + PaddedText::kSize > TextBlock::kMaxRoom) {
      text.append(form.prefix);
      text.append(name);
      text.append(form.middle);
      if (form.numbered) text.append(number.view());
      text.append(form.suffix);
      continue;
    }
    char* line = prefix.copy_to(text.room(line_size + PaddedText::kSize));
    line = number_text::copy_piece(line, name.data(), name.size());
    line = middle.copy_to(line);
    if (form.numbered) {
      std::memcpy(line, number.text, sizeof number.text);
      line += number.size;
    }
    text.end_at(suffix.copy_to(line));
  }
  text.append('\n');
}

// The list, and in semantic-parser mode the same form with T-prefixed names and
// internal numbers.
void write_lists(FILE* out, const std::vector<const Symbol*>& tokens,
                 const std::vector<NumberText>& user_numbers,
                 const std::vector<NumberText>& internal_numbers, const ListForm& form) {
  write_token_list(out, tokens, user_numbers, form);
  if (settings.semantic_parser_flag) {
    ListForm semantic_form = form;
    semantic_form.prefix += 'T';
    write_token_list(out, tokens, internal_numbers, semantic_form);
  }
}

}  // namespace

void emit_token_definitions() {
  // Each form follows its own skeleton section: macros, class members, enumerators,
  // then (in the parser file only) the members' definitions.
  const ListForm forms[] = {
      {"#define\t", "\t", true, "\n"},
      {"static const int ", ";\n", false, ""},
      {"\t,", "=", true, "\n"},
      {"const int YY_" + settings.parser_name + "_CLASS::", "=", true, ";\n"},
  };

  const std::vector<const Symbol*> tokens = listed_tokens();
  const std::vector<NumberText> user_numbers = number_texts(tokens, false);
  const std::vector<NumberText> internal_numbers =
      settings.semantic_parser_flag ? number_texts(tokens, true) : std::vector<NumberText>();
  for (const ListForm& form : forms) {
    copy_skeleton_section(streams.skeleton_in, streams.tables_out);
    write_lists(streams.tables_out, tokens, user_numbers, internal_numbers, form);
  }
  copy_skeleton_section(streams.skeleton_in, streams.tables_out);

  if (!options.defines_flag) return;
  for (int form = 0; form < 3; ++form) {
    copy_skeleton_section(streams.header_skeleton_in, streams.defines_out);
    write_lists(streams.defines_out, tokens, user_numbers, internal_numbers, forms[form]);
  }
  copy_skeleton_section(streams.header_skeleton_in, streams.defines_out);
  if (settings.semantic_parser_flag)
    for (int symbol = ntokens; symbol < nsyms; ++symbol)
      if (sym_names[symbol][0] != '@')
        fprintf(streams.defines_out, "#define\tNT%s\t%d\n", sym_names[symbol].c_str(), symbol);
}
