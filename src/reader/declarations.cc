#include "reader/declarations.h"

#include <climits>
#include <cstdio>
#include <functional>
#include <string>

#include "driver/diagnostics.h"
#include "driver/files.h"
#include "driver/finish.h"
#include "driver/options.h"
#include "output/skeleton.h"
#include "reader/copying.h"
#include "reader/grammar.h"
#include "reader/lexer.h"
#include "reader/naming.h"
#include "reader/reader_state.h"
#include "reader/rules.h"

namespace {

// One more level would wrap to a negative one and turn the order of the precedences around.
constexpr int kMaxPrecedenceLevel = kMaxModelNumber;

constexpr int kListEnd = -1;

// The next token of a declaration's list, or kListEnd at the percent sign after it, left
// unread. The blanks before a token are skipped once: a list may name tens of thousands.
int next_list_token() {
  int c = skip_blanks();
  if (c == '%') {
    unread_char(c);
    return kListEnd;
  }
  return token_starting_with(c);
}

void set_user_number(Symbol* symbol) {
  if (lexer.token_int > kMaxModelNumber)
    fatal_errorf("token number %d too large; maximum %d", lexer.token_int, kMaxModelNumber);
  symbol->user_number = lexer.token_int;
}

void give_value_type(Symbol* symbol, const std::string* type) {
  if (!type) return;
  if (symbol->value_type) fatal_errorf("type redeclaration for %s", symbol->name.data());
  symbol->value_type = type;
}

void write_line_directive(const Sink& sink, const char* format) {
  sink.print(format, lexer.input_line, reader_state.quoted_input_path.c_str());
}

// %type <type> symbol...
void declare_types() {
  if (next_token() != TK_TYPENAME) fatal_error("ill-formed %type declaration");
  const std::string* type = intern_type_name(lexer.token_text);
  for (int kind; (kind = next_list_token()) != kListEnd;) {
    switch (kind) {
      case TK_COMMA:
      case TK_SEMICOLON:
        break;
      case TK_IDENTIFIER:
        give_value_type(lexer.token_symbol, type);
        break;
      default:
        fatal_error("invalid %type declaration");
    }
  }
}

// The messages of a symbol list, and whether a semicolon ends it.
struct SymbolListForm {
  const char* misplaced_number;  // a number that does not follow a symbol
  const char* invalid;           // any other token that has no place in the list
  bool semicolon_ends;
};

// (<type> | symbol number? | ,)* up to the next percent sign: declare gets each symbol, which
// then takes the last type named before it.
void read_symbol_list(const SymbolListForm& form, const std::function<void(Symbol*)>& declare) {
  const std::string* type = nullptr;
  int previous = -1;
  for (int kind; (kind = next_list_token()) != kListEnd;) {
    switch (kind) {
      case TK_IDENTIFIER:
        declare(lexer.token_symbol);
        give_value_type(lexer.token_symbol, type);
        break;
      case TK_COMMA:
        break;
      case TK_SEMICOLON:
        if (!form.semicolon_ends) fatal_error(form.invalid);
        return;
      case TK_TYPENAME:
        type = intern_type_name(lexer.token_text);
        break;
      case TK_NUMBER:
        if (previous != TK_IDENTIFIER) fatal_error(form.misplaced_number);
        set_user_number(lexer.token_symbol);
        break;
      default:
        fatal_error(form.invalid);
    }
    previous = kind;
  }
}

// %left, %right, %nonassoc: a symbol list, which may end at a semicolon
void declare_precedence(int associativity) {
  if (++reader_state.last_precedence > kMaxPrecedenceLevel)
    fatal_errorf("too many precedence levels; maximum %d", kMaxPrecedenceLevel);
  int level = reader_state.last_precedence;
  const SymbolListForm form = {"invalid text in association declaration",
                               "malformatted association declaration", true};
  read_symbol_list(form, [&](Symbol* symbol) {
    if (symbol->precedence != 0) fatal_errorf("redefining precedence of %s", symbol->name.data());
    symbol->precedence = level;
    symbol->associativity = associativity;
    if (symbol->symbol_class == SC_NONTERMINAL)
      fatal_errorf("symbol %s redefined", symbol->name.data());
    symbol->symbol_class = SC_TOKEN;
  });
}

constexpr StopBytes kUnionStops = stop_bytes("/{}");

// Every character of a %union body is copied; a "/" may open a comment, copied whole.
void copy_union_body(const Sink& sink) {
  int depth = 0;
  int c = read_char();
  while (c != EOF) {
    if (!kUnionStops[c]) {
      copy_plain_run(kUnionStops, sink);
      c = read_char();
      continue;
    }
    sink.put(c);
    switch (c) {
      case '/': {
        int next = copy_comment_after_slash(sink, "unterminated comment");
        if (next != kCommentCopied) {
          c = next;
          continue;
        }
        break;
      }
      case '{':
        ++depth;
        break;
      case '}':
        if (depth == 0) fatal_error("unmatched close-brace (`}')");
        if (--depth == 0) {
          assign_parser_name(nullptr);
          const char* name = settings.parser_name.c_str();
          sink.print(" yy_%s_stype;\n#define YY_%s_STYPE yy_%s_stype\n", name, name, name);
          int after = skip_blanks();
          if (after != ';') unread_char(after);
          return;
        }
        break;
    }
    c = read_char();
  }
}

// The first %semantic_parser switches to the semantic skeleton and its files.
void declare_semantic_parser() {
  if (settings.semantic_parser_flag) return;
  settings.semantic_parser_flag = true;
  open_semantic_files();
  restart_parser_skeleton();
  // Spelling and blanks as they always were. Kept: callers rely on the exact text.
  fputs(
      "%semantic_parser no more supported in this version of pelko !!! \n errors will be done ! "
      "use classic pelko, use simple parser, or addapt this version to semantic parser\n",
      stderr);
}

}  // namespace

void scan_declarations() {
  for (;;) {
    int c = skip_blanks();
    if (c == EOF) fatal_error("no input grammar");
    if (c != '%') {
      if (c >= 32 && c <= 127) fatal_errorf("unknown character `%c' in declaration section", c);
      fatal_errorf("unknown character with code 0x%x in declaration section", c);
    }
    switch (read_percent_keyword()) {
      case TK_TWO_PERCENTS:
        return;
      case TK_PERCENT_LEFT_CURLY:
        if (!options.no_lines_flag) write_line_directive(to_tables(), "#line %d \"%s\"\n");
        copy_block(to_tables());
        break;
      case TK_TOKEN:
        declare_symbols(SC_TOKEN, SC_NONTERMINAL);
        break;
      case TK_NTERM:
        declare_symbols(SC_NONTERMINAL, SC_TOKEN);
        break;
      case TK_TYPE:
        declare_types();
        break;
      case TK_UNION:
        copy_union();
        break;
      case TK_START:
        declare_start();
        break;
      case TK_LEFT:
        declare_precedence(ASSOC_LEFT);
        break;
      case TK_RIGHT:
        declare_precedence(ASSOC_RIGHT);
        break;
      case TK_NONASSOC:
        declare_precedence(ASSOC_NONASSOC);
        break;
      case TK_SEMANTIC_PARSER:
        declare_semantic_parser();
        break;
      case TK_PURE_PARSER:
        settings.pure_parser_flag = true;
        break;
      case TK_EXPECT:
        read_expect();
        break;
      case TK_HEADER:
        copy_header_block();
        break;
      case TK_NAME:
        declare_name();
        break;
      case TK_DEFINE:
        copy_define();
        break;
      default:
        fatal_error("junk after `%%' in definition section");
    }
  }
}

// %token or %nterm: a symbol list
void declare_symbols(int symbol_class, int conflicting_class) {
  const SymbolListForm form = {"invalid text in %token or %nterm declaration",
                               "invalid text in %token or %nterm declaration", false};
  read_symbol_list(form, [&](Symbol* symbol) {
    if (symbol->symbol_class == conflicting_class)
      fatal_errorf("symbol %s redefined", symbol->name.data());
    if (symbol_class == SC_NONTERMINAL && symbol->symbol_class != SC_NONTERMINAL)
      symbol->number = nvars++;
    symbol->symbol_class = static_cast<uint8_t>(symbol_class);
  });
}

// %start symbol
void declare_start() {
  if (reader_state.start_declared) fatal_error("multiple %start declarations");
  reader_state.start_declared = true;
  if (next_token() != TK_IDENTIFIER) fatal_error("invalid %start declaration");
  reader_state.chosen_start = lexer.token_symbol;
}

// %union { ... }: the value type of the parser's stack
void copy_union() {
  if (reader_state.union_seen) fatal_error("multiple %union declarations");
  reader_state.union_seen = true;
  Sink sink = to_tables_and_header();
  if (options.no_lines_flag)
    sink.print("\n");
  else
    write_line_directive(sink, "\n#line %d \"%s\"\n");
  sink.print("typedef union");
  copy_union_body(sink);
}

// %expect number: at most 20 digits count, blanks and tabs before them
void read_expect() {
  int c;
  while ((c = read_char()) == ' ' || c == '\t') {
  }
  std::string digits;
  long long value = 0;
  for (; is_digit(c); c = read_char()) {
    if (digits.size() == 20) continue;
    digits += static_cast<char>(c);
    if (value <= INT_MAX) value = value * 10 + (c - '0');
  }
  unread_char(c);
  if (value > INT_MAX)
    fatal_errorf("%%expect count %s too large; maximum %d", digits.c_str(), INT_MAX);
  settings.expected_sr_conflicts = static_cast<int>(value);
}

constexpr StopBytes kBlockStops = stop_bytes("%'\"/");

void copy_block(const Sink& sink) {
  int c = read_char();
  for (;;) {
    switch (c) {
      case EOF:
        fatal_error("unterminated `%{' definition");
      case '%':
        c = read_char();
        if (c == '}') return;
        sink.put('%');
        continue;
      case '\'':
      case '"':
        sink.put(c);
        copy_literal(c, sink);
        break;
      case '/': {
        sink.put(c);
        int next = copy_comment_after_slash(sink, "unterminated comment in `%{' definition");
        if (next != kCommentCopied) {
          c = next;
          continue;
        }
        break;
      }
      case '\n':
        sink.put(c);
        break;
      default:
        copy_plain_run(kBlockStops, sink);
    }
    c = read_char();
  }
}
