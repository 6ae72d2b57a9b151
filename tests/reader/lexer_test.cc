// The grammar-file lexer, on text held in memory. Its fatal errors are tested through
// the command line (reader_errors_test.cc).
#include "reader/lexer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/diagnostics.h"
#include "driver/files.h"
#include "reader/grammar.h"
#include "reader/symbols.h"
#include "support/case_names.h"

namespace {

void start_lexing(const std::string& text) {
  if (streams.grammar_in != nullptr) fclose(streams.grammar_in);
  streams.grammar_in = tmpfile();
  fwrite(text.data(), 1, text.size(), streams.grammar_in);
  rewind(streams.grammar_in);
  nsyms = 1;
  lexer_init();
  symbol_table_init();
}

const char* const kind_names[] = {"EOF",         "ID",       "COMMA",      "COLON",
                                  "SEMICOLON",   "BAR",      "LEFT_CURLY", "%%",
                                  "%{",          "TOKEN",    "NTERM",      "GUARD",
                                  "TYPE",        "UNION",    "START",      "LEFT",
                                  "RIGHT",       "NONASSOC", "PREC",       "SEMANTIC_PARSER",
                                  "PURE_PARSER", "TYPENAME", "NUMBER",     "EXPECT",
                                  "HEADER",      "NAME",     "DEFINE",     "ILLEGAL"};

// Every token of the text, one word each, with its identifier, number or type name.
std::string tokens(const std::string& text) {
  start_lexing(text);
  std::string result;
  for (;;) {
    int kind = next_token();
    if (!result.empty()) result += ' ';
    result += kind_names[kind];
    if (kind == TK_IDENTIFIER) result += "(" + std::string(lexer.token_symbol->name) + ")";
    if (kind == TK_NUMBER) result += "(" + std::to_string(lexer.token_int) + ")";
    if (kind == TK_TYPENAME) result += "(" + lexer.token_text + ")";
    if (kind == TK_END_OF_FILE) return result;
  }
}

struct Lexed {
  std::string text;
  std::string tokens;
};

class TokenKinds : public testing::TestWithParam<Lexed> {};

TEST_P(TokenKinds, AreRecognised) {
  EXPECT_EQ(tokens(GetParam().text), GetParam().tokens);
}

INSTANTIATE_TEST_SUITE_P(
    Lexer, TokenKinds,
    testing::Values(
        Lexed{"", "EOF"}, Lexed{" \t\f\n/* c\n */ // d\n", "EOF"},
        Lexed{"a.b .x _y9 A", "ID(a.b) ID(.x) ID(_y9) ID(A) EOF"},
        Lexed{"a$b", "ID(a) ILLEGAL ID(b) EOF"},
        Lexed{", : ; | {", "COMMA COLON SEMICOLON BAR LEFT_CURLY EOF"},
        Lexed{"= {", "LEFT_CURLY EOF"}, Lexed{"=\n\t{", "LEFT_CURLY EOF"},
        // a comment is not skipped after "=": the slash is given back, "=" is illegal
        Lexed{"= /* */ {", "ILLEGAL LEFT_CURLY EOF"}, Lexed{"=x", "ILLEGAL ID(x) EOF"},
        Lexed{"0 42 007 2147483647", "NUMBER(0) NUMBER(42) NUMBER(7) NUMBER(2147483647) EOF"},
        Lexed{"<ival> <> <a b>", "TYPENAME(ival) TYPENAME() TYPENAME(a b) EOF"},
        Lexed{"} \" $ @ ( ) [ ] > \x01 \xe9",
              "ILLEGAL ILLEGAL ILLEGAL ILLEGAL ILLEGAL ILLEGAL ILLEGAL ILLEGAL ILLEGAL ILLEGAL "
              "ILLEGAL EOF"},
        Lexed{"%% %{ %0 %2 %< %> %=", "%% %{ TOKEN NONASSOC LEFT RIGHT PREC EOF"},
        Lexed{"%token %term %nterm %type %guard %union %expect %start",
              "TOKEN TOKEN NTERM TYPE GUARD UNION EXPECT START EOF"},
        Lexed{"%left %right %nonassoc %binary %prec %name %define",
              "LEFT RIGHT NONASSOC NONASSOC PREC NAME DEFINE EOF"},
        Lexed{"%semantic_parser %pure_parser", "SEMANTIC_PARSER PURE_PARSER EOF"},
        Lexed{"%header{ %header {", "HEADER ILLEGAL LEFT_CURLY EOF"},
        // the character after "%" is consumed even when it starts no keyword
        Lexed{"%Token %token2 %tokens %1 % x",
              "ILLEGAL TOKEN NUMBER(2) ILLEGAL ILLEGAL ILLEGAL ID(x) EOF"},
        // carriage returns before newlines are blanks; others are not
        Lexed{"a\r\nb\r\n=\r\n{", "ID(a) ID(b) LEFT_CURLY EOF"},
        Lexed{"a\rb", "ID(a) ILLEGAL ID(b) EOF"}),
    named_by(&Lexed::text));

struct Literal {
  std::string text;  // between the quotes
  std::string name;  // the symbol's name, quotes included
  int code;
};

class CharacterLiterals : public testing::TestWithParam<Literal> {};

TEST_P(CharacterLiterals, NameTheirCode) {
  // twice: the second time the record is found by its code
  const std::string literal = "'" + GetParam().text + "'";
  start_lexing(literal + " " + literal);
  const Symbol* first = nullptr;
  for (int time = 1; time <= 2; ++time) {
    ASSERT_EQ(next_token(), TK_IDENTIFIER) << time;
    EXPECT_EQ(lexer.token_symbol->name, GetParam().name) << time;
    EXPECT_EQ(lexer.token_text, GetParam().name) << time;
    EXPECT_EQ(lexer.token_symbol->user_number, GetParam().code) << time;
    EXPECT_EQ(lexer.token_symbol->symbol_class, SC_TOKEN) << time;
    if (first == nullptr) first = lexer.token_symbol;
    EXPECT_EQ(lexer.token_symbol, first) << time;
  }
  EXPECT_EQ(nsyms, 2);
  EXPECT_EQ(next_token(), TK_END_OF_FILE);
}

INSTANTIATE_TEST_SUITE_P(
    Lexer, CharacterLiterals,
    testing::Values(
        Literal{"A", "'A'", 65}, Literal{"\\101", "'A'", 65}, Literal{"\\x41", "'A'", 65},
        Literal{"\\x", "'000'", 0}, Literal{"\\0000001", "'001'", 1},
        Literal{"\\377", "'\xff'", 255}, Literal{"\\xfF", "'\xff'", 255},
        Literal{"\xe9", "'\xe9'", 233}, Literal{"+", "'+'", 43}, Literal{" ", "' '", 32},
        Literal{"~", "'~'", 126}, Literal{"\\\\", "'\\\\'", 92}, Literal{"\\'", "'\\''", 39},
        Literal{"'", "'\\''", 39}, Literal{"\\\"", "'\"'", 34}, Literal{"\\t", "'\\t'", 9},
        Literal{"\\n", "'\\n'", 10}, Literal{"\n", "'\\n'", 10}, Literal{"\\r", "'\\r'", 13},
        Literal{"\\v", "'\\v'", 11}, Literal{"\\b", "'\\b'", 8}, Literal{"\\f", "'\\f'", 12},
        Literal{"\\a", "'007'", 7}, Literal{"\\7", "'007'", 7}, Literal{"\\16", "'016'", 14},
        Literal{"\\37", "'037'", 31}, Literal{"\\177", "'177'", 127}, Literal{"\x01", "'001'", 1}),
    named_by(&Literal::text));

TEST(Lexer, LiteralKeepsAnEarlierNumber) {
  start_lexing("'a' 'a'");
  next_token();
  lexer.token_symbol->user_number = 300;
  next_token();
  EXPECT_EQ(lexer.token_symbol->user_number, 300);
}

TEST(Lexer, LiteralsAreForgottenWithTheSymbolTable) {
  for (int run = 1; run <= 2; ++run) {
    start_lexing("'a'");
    ASSERT_EQ(next_token(), TK_IDENTIFIER) << run;
    EXPECT_EQ(nsyms, 2) << run;  // made afresh in the new table
    EXPECT_EQ(lexer.token_symbol->name, "'a'") << run;
    EXPECT_EQ(lexer.token_symbol->user_number, 'a') << run;
  }
}

TEST(Lexer, CountsLines) {
  // The escape keeps the count right, a raw newline inside quotes does not.
  start_lexing("a\n/* x\n\n */ b // c\n'\\n' '\n' =\n\n{ c");
  int lines[] = {1, 4, 5, 5, 7, 7};
  for (int line : lines) {
    next_token();
    EXPECT_EQ(lexer.input_line, line);
  }
}

TEST(Lexer, LongIdentifierIsReadWhole) {
  std::string name(1000, 'n');
  start_lexing(name + " x");
  ASSERT_EQ(next_token(), TK_IDENTIFIER);
  EXPECT_EQ(lexer.token_symbol->name, name);
}

TEST(Lexer, PushedBackTokenKeepsItsSymbol) {
  start_lexing("a b c");
  next_token();
  Symbol* a = lexer.token_symbol;
  push_back_token(TK_IDENTIFIER);
  EXPECT_EQ(next_token(), TK_IDENTIFIER);
  EXPECT_EQ(lexer.token_symbol, a);
  next_token();
  // one slot: the second push-back replaces the first
  push_back_token(TK_COMMA);
  push_back_token(TK_BAR);
  EXPECT_EQ(next_token(), TK_BAR);
  EXPECT_EQ(next_token(), TK_IDENTIFIER);
  EXPECT_EQ(lexer.token_symbol->name, "c");
}

TEST(Lexer, SkipBlanksReturnsTheNextCharacter) {
  start_lexing(" /**/ \t\n x");
  EXPECT_EQ(skip_blanks(), 'x');
  EXPECT_EQ(lexer.input_line, 2);
  EXPECT_EQ(skip_blanks(), EOF);
  start_lexing("\r\n\r");
  EXPECT_EQ(skip_blanks(), '\r');
}

// The grammar is read in blocks of 64 KB (the first 8 bytes longer). Every offset around the
// first two block ends is tried with what must survive a cut there: a name, a carriage
// return given back together with the character after it, a newline's count, and the rest
// of the file after the second "%%", which the user code copy takes.
class BlockEnds : public testing::TestWithParam<size_t> {};

TEST_P(BlockEnds, CutNothing) {
  size_t offset = GetParam();
  std::string filler(offset, ' ');
  std::string name = "a_name_of_some_length.with_a_dot";
  EXPECT_EQ(tokens(filler + name + " x"), "ID(" + name + ") ID(x) EOF");

  start_lexing(filler + "\rX");
  int c = skip_blanks();
  ASSERT_EQ(c, '\r');
  unread_char(c);
  EXPECT_EQ(read_char(), '\r');
  EXPECT_EQ(read_char(), 'X');
  EXPECT_EQ(read_char(), EOF);

  start_lexing(filler + "\n\nq");
  ASSERT_EQ(next_token(), TK_IDENTIFIER);
  EXPECT_EQ(lexer.input_line, 3);

  std::string rest = "\nint main() { return 0; }\n" + std::string(70000, 'u') + "\n";
  start_lexing(filler + "%%" + rest);
  ASSERT_EQ(next_token(), TK_TWO_PERCENTS);
  std::string copied(rest.size() + 10, '\0');
  copied.resize(read_grammar_rest(copied.data(), copied.size()));
  EXPECT_EQ(copied, rest);
  EXPECT_EQ(read_grammar_rest(copied.data(), copied.size()), 0u);
}

std::vector<size_t> offsets_around_block_ends() {
  std::vector<size_t> offsets;
  for (size_t end : {size_t{65544}, size_t{65544 + 65536}})
    for (size_t offset = end - 40; offset <= end + 4; ++offset) offsets.push_back(offset);
  return offsets;
}

INSTANTIATE_TEST_SUITE_P(Lexer, BlockEnds, testing::ValuesIn(offsets_around_block_ends()),
                         [](const testing::TestParamInfo<size_t>& info) {
                           return "Offset" + std::to_string(info.param);
                         });

}  // namespace
