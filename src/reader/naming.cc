/*
 * Keeps the parser name that the generated YY_ macros carry, and reads %name, %define and
 * %header{. A %name passes an explicit name to assign_parser_name. A null argument fixes whatever
 * name is current. Once the name is fixed, a later %name is fatal, so all text written after that
 * point uses one name. read_plain_name supplies the word for both %name and %define.
 */
#include "reader/naming.h"

#include <cstdio>

#include "driver/diagnostics.h"
#include "driver/files.h"
#include "driver/finish.h"
#include "driver/options.h"
#include "reader/copying.h"
#include "reader/declarations.h"
#include "reader/grammar.h"
#include "reader/lexer.h"
#include "reader/reader_state.h"

bool parser_name_fixed = false;

namespace {

// Longer names are cut to this many characters. Characters past the limit are still read, so the
// next token starts after the whole name.
constexpr size_t kMaxNameLength = 64;

bool is_name_char(int c) {
  return is_ascii_letter(c) || is_digit(c) || c == '_';
}

}  // namespace

void naming_init() {
  parser_name_fixed = false;
}

void assign_parser_name(const char* name) {
  if (name != nullptr) {
    // No blank before "and", and a newline of its own. Kept: callers rely on the exact text.
    if (parser_name_fixed)
      fatal_errorf("parser name already defined as \"%s\"and redefined to \"%s\"\n",
                   settings.parser_name.c_str(), name);
    parser_name_fixed = true;
    settings.parser_name = name;
    return;
  }
  // A null call on a name that is already fixed does nothing, so the default-name notice is
  // printed at most once per read.
  if (parser_name_fixed) return;
  parser_name_fixed = true;
  // The blank stands before the colon. Kept: callers rely on the exact text.
  fprintf(stderr, "%s:%d parser name defined to default :\"%s\"\n", options.input_path,
          lexer.input_line, settings.parser_name.c_str());
}

std::string read_plain_name() {
  std::string name;
  size_t count = 0;
  int c = skip_blanks();
  // count includes characters past the limit, so the notice depends on the real length. A
  // 70-character name keeps 64 characters, count is 70, and the notice is printed.
  for (; is_name_char(c); c = read_char(), ++count)
    if (name.size() < kMaxNameLength) name += static_cast<char>(c);
  if (count > kMaxNameLength)
    fprintf(stderr, "%s:%d name too long, truncated to :\"%s\"\n", options.input_path,
            lexer.input_line, name.c_str());
  // The character that ended the name is pushed back, so the caller's next read sees it.
  unread_char(c);
  return name;
}

void declare_name() {
  std::string name = read_plain_name();
  assign_parser_name(name.c_str());
}

void copy_define() {
  std::string word = read_plain_name();
  // The name is fixed before it goes into the macro below, so a later %name cannot differ from the
  // name this macro already used.
  assign_parser_name(nullptr);
  if (word == "LARGE_TABLES") settings.large_tables = true;
  Sink sink = to_tables_and_header();
  sink.print("#define YY_%s_%s ", settings.parser_name.c_str(), word.c_str());
  // A backslash continues the line, also before the carriage return of a CRLF line end.
  int before_previous = 0, previous = 0;
  for (;;) {
    int c = read_char();
    if (c == EOF) fatal_error("unexpected EOF in %define");
    sink.put(c);
    // For "x \\\r\n" the newline arrives with previous '\r' and before_previous '\\', so the line
    // continues. A plain "x\n" ends it.
    if (c == '\n' && previous != '\\' && !(previous == '\r' && before_previous == '\\')) return;
    before_previous = previous;
    previous = c;
  }
}

void copy_header_block() {
  Sink sink = to_tables_and_header();
  // The #line lets compiler messages about the copied block point back to the grammar file's line.
  if (!options.no_lines_flag)
    sink.print("#line %d \"%s\"\n", lexer.input_line, reader_state.quoted_input_path.c_str());
  copy_block(sink);
}
