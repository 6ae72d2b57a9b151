// The grammar-file lexer: tokens of the declarations and rules sections, read from
// grammar_in a large block at a time. Action bodies, %{ blocks and %union are copied by the
// reader itself with read_char, skip_blanks and unread_char. read_char alone keeps the line
// count: a name, taken from the block in one piece, holds no newline.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

#include "reader/symbols.h"

enum TokenKind : int {
  TK_END_OF_FILE = 0,
  TK_IDENTIFIER = 1,  // an identifier or a character literal: token_symbol
  TK_COMMA = 2,
  TK_COLON = 3,
  TK_SEMICOLON = 4,
  TK_BAR = 5,
  TK_LEFT_CURLY = 6,  // { or = {
  TK_TWO_PERCENTS = 7,
  TK_PERCENT_LEFT_CURLY = 8,
  TK_TOKEN = 9,  // %token %term %0
  TK_NTERM = 10,
  TK_GUARD = 11,
  TK_TYPE = 12,
  TK_UNION = 13,
  TK_START = 14,
  TK_LEFT = 15,      // %left %<
  TK_RIGHT = 16,     // %right %>
  TK_NONASSOC = 17,  // %nonassoc %binary %2
  TK_PREC = 18,      // %prec %=
  TK_SEMANTIC_PARSER = 19,
  TK_PURE_PARSER = 20,
  TK_TYPENAME = 21,  // <name>: token_text without the brackets
  TK_NUMBER = 22,    // token_int
  TK_EXPECT = 23,
  TK_HEADER = 24,  // %header{
  TK_NAME = 25,
  TK_DEFINE = 26,
  TK_ILLEGAL = 27,
};

// Where the lexer stands in the grammar file and what its last token holds. Only the lexer
// writes it; the reader's modules read the token fields and input_line.
struct LexState {
  // The line of the last character read, counting from 1; a newline belongs to the line it
  // ends (see note [line counting] in lexer.cc).
  int input_line = 1;
  // The last character read was a newline, to be counted when the next one is read.
  bool newline_pending = false;
  std::string token_text;           // the last identifier, literal name, type name or percent word
  Symbol* token_symbol = nullptr;   // the symbol of the last TK_IDENTIFIER
  int token_int = 0;                // the value of the last TK_NUMBER
  int pushed_kind = -1;             // a token kind given back by push_back_token; -1 for none
  Symbol* pushed_symbol = nullptr;  // the token_symbol saved with it
};
extern LexState lexer;

// Starts the lexer afresh at line 1 of the grammar, before anything of grammar_in is read.
// Called once per read of a grammar.
void lexer_init();
int next_token();
// The token that begins with c, the character skip_blanks returned last; no token may be
// given back.
int token_starting_with(int c);
// The next next_token() returns kind again, with token_symbol as it is now.
void push_back_token(int kind);
// Consumes blanks, newlines and comments and returns the first other character (EOF
// as -1), consumed. A carriage return right before a newline counts as a blank.
int skip_blanks();
// Called after a percent sign: classifies the keyword that follows.
int read_percent_keyword();

// The block of the grammar file read last, from its next unread byte to its end; a newline
// stands at the end, after the last byte read. The descriptor of grammar_in is read
// directly: a byte at a time through stdio, with ungetc for the push-back, cost more than
// the scanning itself.
struct GrammarInput {
  const unsigned char* next = nullptr;
  const unsigned char* end = nullptr;
};
extern GrammarInput grammar_input;
// Reads the next block and takes its first byte; EOF at the end of the file.
int read_next_block();
// Counts the newline read last, now that the next character is read.
void count_pending_newline();

// One character of the grammar file.
inline int read_char() {
  if (lexer.newline_pending) count_pending_newline();
  int c = grammar_input.next != grammar_input.end ? *grammar_input.next++ : read_next_block();
  lexer.newline_pending = c == '\n';
  return c;
}
// Gives back the character read last (EOF gives back nothing). Two may be given back in a
// row: a carriage return and the character after it.
inline void unread_char(int c) {
  if (c != EOF) --grammar_input.next;
  lexer.newline_pending = false;
}
// Copies up to size bytes of the grammar that the lexer has not read, the rest of its block
// first; fewer only at the end of the file. For the user code, after the second "%%".
size_t read_grammar_rest(char* to, size_t size);

// read_char for the few places that have always taken a newline without counting it: its
// line is never counted (see note [line counting] in lexer.cc). Kept: callers rely on the
// exact text of the line numbers.
int read_char_uncounted();
constexpr bool is_ascii_letter(int c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
constexpr bool is_digit(int c) {
  return c >= '0' && c <= '9';
}
