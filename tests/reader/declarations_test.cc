// What the declarations section leaves in the grammar model and the reader's state.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "driver/files.h"
#include "reader/grammar.h"
#include "reader/naming.h"
#include "reader/reader_state.h"
#include "support/load_grammar.h"

namespace {

// Linear search of sym_names. Returns -1 for an unknown name, and indexing with that would read
// out of range.
int symbol_number(const std::string& name) {
  for (int symbol = 0; symbol < nsyms; ++symbol)
    if (sym_names[symbol] == name) return symbol;
  return -1;
}

TEST(Declarations, PrecedenceLevelsCountEveryDeclaration) {
  // Each precedence declaration opens a new level even when it names nothing: %right takes level
  // 2, so C is at 3. %token gives D level 0.
  load_grammar("%left A B\n%right\n%nonassoc <t> C 400 ; %token D\n%%\ns: A B C D;\n");
  EXPECT_EQ(sym_prec[symbol_number("A")], 1);
  EXPECT_EQ(sym_assoc[symbol_number("B")], ASSOC_LEFT);
  EXPECT_EQ(sym_prec[symbol_number("C")], 3);
  EXPECT_EQ(sym_assoc[symbol_number("C")], ASSOC_NONASSOC);
  EXPECT_EQ(token_map[400], symbol_number("C"));
  EXPECT_EQ(sym_prec[symbol_number("D")], 0);
  // These are the short spellings. D is at level 4 because each of the four declarations counts.
  load_grammar("%< A %> B %2 C %binary D\n%%\ns: A B C D;\n");
  EXPECT_EQ(sym_assoc[symbol_number("A")], ASSOC_LEFT);
  EXPECT_EQ(sym_assoc[symbol_number("B")], ASSOC_RIGHT);
  EXPECT_EQ(sym_assoc[symbol_number("C")], ASSOC_NONASSOC);
  EXPECT_EQ(sym_prec[symbol_number("D")], 4);
}

TEST(Declarations, TokenNumbers) {
  // a later number replaces an earlier one; OTHER gets none of its own
  load_grammar("%token NUM 300 OTHER\n%0 NUM 301\n%term X\n%%\ns: NUM OTHER X;\n");
  // NUM's later 301 takes over, while 300 maps to symbol 2, not to NUM. OTHER and X take the next
  // free numbers, 258 and 259, in declaration order.
  EXPECT_EQ(token_map[301], symbol_number("NUM"));
  EXPECT_EQ(token_map[300], 2);
  EXPECT_EQ(token_map[258], symbol_number("OTHER"));
  EXPECT_EQ(token_map[259], symbol_number("X"));
  EXPECT_EQ(max_user_token, 301);
}

// Each case is loaded on its own and checked against expected_sr_conflicts.
TEST(Declarations, Expect) {
  struct {
    std::string declaration;
    int expected;
  } cases[] = {{"%expect 3", 3},
               {"%expect\t 12", 12},
               // a newline ends it before any digit
               {"%expect", 0},
               {"%expect 2147483647", 2147483647},
               // only the first 20 digits count
               {"%expect 0000000000000000000000005", 0},
               {"%expect 0000000000000000000500000", 5}};
  // Worked example: in "0000000000000000000500000" the first 20 digits are nineteen zeros and a 5,
  // so the count is 5.
  for (const auto& c : cases) {
    load_grammar(c.declaration + "\n%%\ns: ;\n");
    EXPECT_EQ(settings.expected_sr_conflicts, c.expected) << c.declaration;
  }
  // %expect is also read after the first "%%".
  load_grammar("%%\ns: ;\n%expect 9\n");
  EXPECT_EQ(settings.expected_sr_conflicts, 9);
}

TEST(Declarations, StartSymbol) {
  // %start sets the start symbol from the declarations or from among the rules. Without it, the
  // start symbol is the left side of the first rule.
  load_grammar("%start b\n%%\na: b;\nb: ;\n");
  EXPECT_EQ(sym_names[start_sym], "b");
  load_grammar("%%\na: b;\n%start b\nb: ;\n");
  EXPECT_EQ(sym_names[start_sym], "b");
  load_grammar("%%\na: b;\nb: ;\n");
  EXPECT_EQ(sym_names[start_sym], "a");
}

TEST(Declarations, NontermsAndTypesInEitherSection) {
  // nonterminals are numbered in the order they became ones
  load_grammar("%nterm y x\n%%\nx: y;\ny: ;\n%nterm z\n%type <t> w;\n w: ; z: ;\n");
  // With no tokens declared, ntokens counts only the three symbols the reader makes itself.
  EXPECT_EQ(ntokens, 3);
  EXPECT_EQ(sym_names[3], "y");
  EXPECT_EQ(sym_names[4], "x");
  EXPECT_EQ(sym_names[5], "z");
  EXPECT_EQ(sym_names[6], "w");
  EXPECT_EQ(sym_names[start_sym], "x");
}

TEST(Declarations, UnionAndBlocksAreCopied) {
  load_grammar("%{ one %}\n%union { int i; } ;\n%%\ns: ;\n");
  EXPECT_TRUE(reader_state.union_seen);
  std::string tables = stream_text(streams.tables_out);
  EXPECT_NE(tables.find("#line 1 \"test.y\"\n one \n#line 2 \"test.y\"\ntypedef union { int i; } "
                        "yy_parse_stype;\n#define YY_parse_STYPE yy_parse_stype\n"),
            std::string::npos)
      << tables;
}

// The copies take the text in runs up to the next byte that needs a look; a run must not
// cross the end of the reader's 64 KB block nor pass a newline uncounted. Blocks and a union
// of several read blocks, shifted so that a block end falls at every byte of their pieces.
TEST(Declarations, LargeUnionAndBlocksAreCopiedWhole) {
  // The piece holds every byte that could end a block early: "%}" inside quotes and comments,
  // escaped quotes, a "*" and "/" apart, and a "%" that ends a line.
  const std::string block_piece =
      "a = \"q%}/*\\\"\" + '\\'' + 'x'; /* %} * / **/ 5 % 3; // %} ' \"\n  100%\n";
  // Braces inside the comment must not change the union's brace depth.
  const std::string union_piece = "  struct { int a; /* } { */ char* s; } m; // }\n";
  std::string block_body;
  while (block_body.size() < 150000) block_body += block_piece;
  std::string union_body = "{\n";
  while (union_body.size() < 140000) union_body += union_piece;
  union_body += "}";
  auto lines_in = [](const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  };
  // Shifting by 0 to the piece's length puts the block end at every byte of a piece.
  for (size_t shift = 0; shift <= block_piece.size(); ++shift) {
    SCOPED_TRACE(shift);
    std::string pad(shift, ' ');
    load_grammar("%{" + pad + block_body + "%}\n%union " + union_body + "\n%{x%}\n%%\ns: ;\n");
    int union_line = 2 + lines_in(block_body);
    // The "%{x%}" line follows the union's lines and its trailing newline.
    int last_line = union_line + 1 + lines_in(union_body);
    std::string expected = "#line 1 \"test.y\"\n" + pad + block_body + "\n#line " +
                           std::to_string(union_line) + " \"test.y\"\ntypedef union " + union_body +
                           " yy_parse_stype;\n#define YY_parse_STYPE yy_parse_stype\n" + "#line " +
                           std::to_string(last_line) + " \"test.y\"\nx";
    std::string tables = stream_text(streams.tables_out);
    // The tables stream may hold text before the copies, so the comparison starts at the first
    // #line.
    size_t start = tables.find("#line 1 \"test.y\"");
    ASSERT_NE(start, std::string::npos) << tables;
    ASSERT_EQ(tables.substr(start, expected.size()), expected);
  }
}

TEST(Declarations, Naming) {
  // Blanks, a newline and a comment before the name are skipped, and setting the name marks it
  // fixed.
  load_grammar("%name\n  /* c */ calc_2\n%%\ns: ;\n");
  EXPECT_EQ(settings.parser_name, "calc_2");
  EXPECT_TRUE(parser_name_fixed);
  // A name may begin with a digit.
  load_grammar("%name 9lives\n%%\ns: ;\n");
  EXPECT_EQ(settings.parser_name, "9lives");
  load_grammar("%name " + std::string(64, 'a') + "\n%%\ns: ;\n");
  EXPECT_EQ(settings.parser_name, std::string(64, 'a'));
  // Names longer than 64 characters are cut to their first 64.
  load_grammar("%name " + std::string(70, 'b') + "\n%%\ns: ;\n");
  EXPECT_EQ(settings.parser_name, std::string(64, 'b'));
  // Without %name the parser name is "parse".
  load_grammar("%%\ns: ;\n");
  EXPECT_EQ(settings.parser_name, "parse");
}

}  // namespace
