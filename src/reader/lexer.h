// The grammar-file lexer: tokens of the declarations and rules sections, read straight
// from grammar_in. Action bodies, %{ blocks and %union are copied by the reader itself
// with read_char, skip_blanks and the stream's one character of push-back.
#pragma once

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

// Text of the last identifier, literal name, type name or percent word.
extern std::string token_text;
// Symbol of the last TK_IDENTIFIER.
extern Symbol* token_symbol;
// Value of the last TK_NUMBER.
extern int token_int;

// Forgets any pushed-back token. Called once per read of a grammar.
void lexer_init();
int next_token();
// The next next_token() returns kind again, with token_symbol as it is now.
void push_back_token(int kind);
// Consumes blanks, newlines and comments and returns the first other character (EOF
// as -1), consumed. A carriage return right before a newline counts as a blank.
int skip_blanks();
// Called after a percent sign: classifies the keyword that follows.
int read_percent_keyword();

// One character of the grammar file, and the stream's push-back.
int read_char();
void unread_char(int c);
inline bool is_ascii_letter(int c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
inline bool is_digit(int c) {
  return c >= '0' && c <= '9';
}
