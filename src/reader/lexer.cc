#include "reader/lexer.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "driver/diagnostics.h"
#include "driver/files.h"
#include "driver/finish.h"
#include "driver/options.h"

LexState lexer;

namespace {

// The bytes a name is made of, by a table: the names of a large grammar are most of its text.
constexpr std::array<bool, 256> kIdentifierChar = [] {
  std::array<bool, 256> table{};
  for (int c = 0; c < 256; ++c)
    table[c] = is_ascii_letter(c) || is_digit(c) || c == '_' || c == '.';
  return table;
}();

bool is_identifier_char(int c) {
  return c != EOF && kIdentifierChar[static_cast<unsigned char>(c)];
}

// A carriage return that ends a line (CRLF files) is skipped like a blank; any other
// carriage return is put back and returned to the caller.
bool skip_line_end_return() {
  int next = read_char();
  unread_char(next);
  return next == '\n';
}

// Reads the rest of a /* or // comment, the slash and star or second slash consumed.
void skip_comment(int kind) {
  int c = read_char();
  if (kind == '*') {
    for (;;) {
      if (c == EOF) fatal_error("unterminated comment");
      if (c == '*') {
        while ((c = read_char()) == '*') {
        }
        if (c == '/') return;
        continue;
      }
      c = read_char();
    }
  }
  while (c != '\n') {
    if (c == EOF) fatal_error("unterminated comment");
    c = read_char();
  }
}

int read_number(int first) {
  std::string digits(1, static_cast<char>(first));
  long long value = first - '0';
  int c;
  while (is_digit(c = read_char())) {
    digits += static_cast<char>(c);
    if (value <= INT_MAX) value = value * 10 + (c - '0');
  }
  unread_char(c);
  if (value > INT_MAX) fatal_errorf("number %s too large; maximum %d", digits.c_str(), INT_MAX);
  lexer.token_int = static_cast<int>(value);
  return TK_NUMBER;
}

// The first character is the byte before grammar_input.next. The name is taken from the
// block in one piece; one that the block's end cuts goes on a character at a time.
int read_identifier() {
  const unsigned char* start = grammar_input.next - 1;
  const unsigned char* const end = grammar_input.end;
  const unsigned char* stop = grammar_input.next;
  while (kIdentifierChar[*stop]) ++stop;
  lexer.token_text.assign(reinterpret_cast<const char*>(start), stop - start);
  grammar_input.next = stop;
  if (stop == end) {
    int c;
    while (is_identifier_char(c = read_char())) lexer.token_text += static_cast<char>(c);
    unread_char(c);
  }
  lexer.token_symbol = lookup_symbol(lexer.token_text);
  return TK_IDENTIFIER;
}

int hex_value(int c) {
  if (is_digit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The escapes of one letter and the codes they stand for. A literal token's name writes a
// code back in its escape form when spelled is set; \a and \" are named otherwise.
struct Escape {
  char letter;
  int code;
  bool spelled;
};
constexpr Escape kEscapes[] = {{'t', 9, true},   {'n', 10, true}, {'a', 7, false}, {'r', 13, true},
                               {'f', 12, true},  {'b', 8, true},  {'v', 11, true}, {'\\', 92, true},
                               {'\'', 39, true}, {'"', 34, false}};

// The code of a backslash escape, the backslash consumed; c receives the character
// after the escape.
int read_escape(int& c) {
  int escape = read_char();
  int code = 0;
  if (escape >= '0' && escape <= '7') {
    c = escape;
    while (c >= '0' && c <= '7') {
      code = code * 8 + (c - '0');
      c = read_char();
      if (code > 255) fatal_errorf("malformatted literal token `\\%03o'", code);
    }
    return code;
  }
  if (escape == 'x') {
    int digit;
    while ((digit = hex_value(c = read_char())) >= 0) {
      code = code * 16 + digit;
      if (code > 255) fatal_errorf("malformatted literal token `\\x%x'", code);
    }
    return code;
  }
  for (const Escape& known : kEscapes) {
    if (known.letter != escape) continue;
    c = read_char();
    return known.code;
  }
  if (escape >= 32 && escape <= 127) fatal_errorf("unknown escape sequence `\\%c'", escape);
  fatal_errorf("unknown escape sequence: `\\' followed by char code 0x%x", escape);
}

// The symbol name of a character code: in quotes its escape, itself, or three octal digits.
std::string literal_name(int code) {
  for (const Escape& known : kEscapes)
    if (known.spelled && known.code == code) return std::string("'\\") + known.letter + "'";
  char form[8];
  if ((code >= 32 && code <= 126) || code >= 128) {
    // the byte itself, as "%c" writes it; grammars write thousands of literals
    form[0] = static_cast<char>(static_cast<unsigned char>(code));
    form[1] = '\0';
  } else {
    snprintf(form, sizeof form, "%03o", code);
  }
  return std::string("'") + form + "'";
}

// 'c', the opening quote consumed. A newline between the quotes is the character itself,
// and does not count as a line. Kept: callers rely on the exact text of the line numbers.
int read_literal() {
  int c = read_char_uncounted();
  int code;
  if (c == '\\') {
    code = read_escape(c);
  } else {
    code = c;
    c = read_char();
  }
  if (c != '\'') fatal_error("multicharacter literal tokens not supported");
  Symbol*& known = literal_record(static_cast<unsigned char>(code));
  if (known == nullptr) {
    lexer.token_text = literal_name(code);
    known = lookup_symbol(lexer.token_text);
  } else {
    // not assign: a second caller of it made the compiler stop inlining the one that
    // every identifier takes
    lexer.token_text.clear();
    lexer.token_text.append(known->name);
  }
  lexer.token_symbol = known;
  lexer.token_symbol->symbol_class = SC_TOKEN;
  if (lexer.token_symbol->user_number == 0) lexer.token_symbol->user_number = code;
  return TK_IDENTIFIER;
}

// <name>, the < consumed.
int read_type_name() {
  lexer.token_text.clear();
  int c;
  while ((c = read_char()) != '>') {
    if (c == '\n' || c == EOF) fatal_error("unterminated type name");
    lexer.token_text += static_cast<char>(c);
  }
  return TK_TYPENAME;
}

// "=" may stand before the { of an action, with blanks and newlines between.
int read_equals() {
  int c;
  for (;;) {
    c = read_char();
    if (c == ' ' || c == '\t' || c == '\n') continue;
    if (c == '\r' && skip_line_end_return()) continue;
    break;
  }
  if (c == '{') return TK_LEFT_CURLY;
  unread_char(c);
  return TK_ILLEGAL;
}

// note [line counting]: a newline belongs to the line it ends, so it is counted only when
// the next character is read (end of file included). A message about a newline that ends a
// string or follows a "/", "$" or "@" names the line it stands on, and a newline that is
// read ahead and pushed back is never counted. A character pushed back after a newline
// leaves that newline counted. message_line, which fatal messages name, follows every
// change.
void set_input_line(int line) {
  lexer.input_line = line;
  message_line = line;
}

}  // namespace

GrammarInput grammar_input;

namespace {

// The last bytes of a block stay in front of the next one, for the characters given back.
constexpr size_t kKeptBytes = 8;
// A newline follows the bytes read, so that a scan for the end of a name needs no bound of
// its own.
unsigned char input_buffer[kKeptBytes + (1 << 16) + 1];
// The end of the file has been read; it is read only once.
bool input_ended = false;

// One read of the grammar's descriptor, as much as is there (a pipe gives what it holds);
// 0 at the end of the file. A failed read ends the run, naming the grammar.
size_t read_grammar_file_bytes(void* to, size_t size) {
  if (input_ended) return 0;
  ssize_t got;
  do {
    got = read(fileno(streams.grammar_in), to, size);
  } while (got < 0 && errno == EINTR);
  if (got < 0) report_file_failure(options.input_path);
  input_ended = got == 0;
  return static_cast<size_t>(got);
}

}  // namespace

int read_next_block() {
  const unsigned char* end = grammar_input.end != nullptr ? grammar_input.end : input_buffer;
  size_t kept = std::min<size_t>(end - input_buffer, kKeptBytes);
  memmove(input_buffer, end - kept, kept);
  size_t got = read_grammar_file_bytes(input_buffer + kept, sizeof input_buffer - 1 - kept);
  grammar_input.next = input_buffer + kept;
  grammar_input.end = grammar_input.next + got;
  input_buffer[kept + got] = '\n';
  return got == 0 ? EOF : *grammar_input.next++;
}

void count_pending_newline() {
  set_input_line(lexer.input_line + 1);
}

size_t read_grammar_rest(char* to, size_t size) {
  size_t held = std::min<size_t>(grammar_input.end - grammar_input.next, size);
  if (held > 0) {  // before the first block both pointers are null
    memcpy(to, grammar_input.next, held);
    grammar_input.next += held;
  }
  size_t copied = held;
  while (copied < size) {
    size_t got = read_grammar_file_bytes(to + copied, size - copied);
    if (got == 0) break;
    copied += got;
  }
  return copied;
}

int read_char_uncounted() {
  int c = read_char();
  lexer.newline_pending = false;
  return c;
}

void lexer_init() {
  lexer = LexState{};
  set_input_line(1);
  grammar_input = GrammarInput{};
  input_ended = false;
}

void push_back_token(int kind) {
  lexer.pushed_kind = kind;
  lexer.pushed_symbol = lexer.token_symbol;
}

int skip_blanks() {
  for (;;) {
    int c = read_char();
    switch (c) {
      case ' ':
      case '\t':
      case '\f':
      case '\n':
        break;
      case '\r':
        if (!skip_line_end_return()) return c;
        break;
      case '/': {
        int next = read_char();
        if (next != '*' && next != '/') fatal_errorf("unexpected `/%c' found", next);
        skip_comment(next);
        break;
      }
      default:
        return c;
    }
  }
}

int next_token() {
  if (lexer.pushed_kind != -1) {
    int kind = lexer.pushed_kind;
    lexer.token_symbol = lexer.pushed_symbol;
    lexer.pushed_kind = -1;
    return kind;
  }
  return token_starting_with(skip_blanks());
}

int token_starting_with(int c) {
  if (c == EOF) return TK_END_OF_FILE;
  if (is_ascii_letter(c) || c == '_' || c == '.') return read_identifier();
  if (is_digit(c)) return read_number(c);
  switch (c) {
    case '\'':
      return read_literal();
    case ',':
      return TK_COMMA;
    case ':':
      return TK_COLON;
    case ';':
      return TK_SEMICOLON;
    case '|':
      return TK_BAR;
    case '{':
      return TK_LEFT_CURLY;
    case '=':
      return read_equals();
    case '<':
      return read_type_name();
    case '%':
      return read_percent_keyword();
    default:
      return TK_ILLEGAL;
  }
}

int read_percent_keyword() {
  int c = read_char();
  switch (c) {
    case '%':
      return TK_TWO_PERCENTS;
    case '{':
      return TK_PERCENT_LEFT_CURLY;
    case '0':
      return TK_TOKEN;
    case '2':
      return TK_NONASSOC;
    case '<':
      return TK_LEFT;
    case '>':
      return TK_RIGHT;
    case '=':
      return TK_PREC;
  }
  if (!is_ascii_letter(c)) return TK_ILLEGAL;
  lexer.token_text.assign(1, static_cast<char>(c));
  while (is_ascii_letter(c = read_char()) || c == '_') lexer.token_text += static_cast<char>(c);
  unread_char(c);
  static const struct {
    const char* word;
    int kind;
  } keywords[] = {{"token", TK_TOKEN},
                  {"term", TK_TOKEN},
                  {"nterm", TK_NTERM},
                  {"type", TK_TYPE},
                  {"guard", TK_GUARD},
                  {"union", TK_UNION},
                  {"expect", TK_EXPECT},
                  {"start", TK_START},
                  {"left", TK_LEFT},
                  {"right", TK_RIGHT},
                  {"nonassoc", TK_NONASSOC},
                  {"binary", TK_NONASSOC},
                  {"semantic_parser", TK_SEMANTIC_PARSER},
                  {"pure_parser", TK_PURE_PARSER},
                  {"prec", TK_PREC},
                  {"name", TK_NAME},
                  {"define", TK_DEFINE}};
  for (const auto& keyword : keywords)
    if (lexer.token_text == keyword.word) return keyword.kind;
  if (lexer.token_text == "header") return read_char() == '{' ? TK_HEADER : TK_ILLEGAL;
  return TK_ILLEGAL;
}
