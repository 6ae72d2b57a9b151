// Every fatal error of the grammar reader, through the command line: the message with
// its line, exit status 1, no parser file and no temporary file left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/case_names.h"
#include "support/marker_skeletons.h"
#include "support/sandbox.h"

namespace {

std::string fatal(int line, const std::string& message) {
  return "\"test.y\", line " + std::to_string(line) + ": " + message + "\n";
}

// The notice given when the default parser name is first used.
std::string default_name(int line) {
  // Unlike fatal, this notice uses the "test.y:N" form. In the cases below it comes before the
  // fatal message whenever the default name gets fixed first.
  return "test.y:" + std::to_string(line) + " parser name defined to default :\"parse\"\n";
}

// The err string is the whole expected standard error, so any extra warning or notice makes the
// case fail.
struct Fatal {
  std::string grammar;
  std::string err;
};

class ReaderErrors : public testing::TestWithParam<Fatal> {};

TEST_P(ReaderErrors, EndTheRunWithTheirLine) {
  Sandbox box;
  // Runs with -d, which also asks for the header test.tab.h, so both output files can be checked
  // as absent.
  RunResult run = run_grammar(box, GetParam().grammar, {"-d"});
  EXPECT_EQ(run.err, GetParam().err);
  EXPECT_EQ(run.status, 1);
  EXPECT_FALSE(box.exists("test.tab.c"));
  EXPECT_FALSE(box.exists("test.tab.h"));
  // A fatal error must also remove the temporary files made during the run.
  EXPECT_TRUE(box.leftover_temporaries().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Lexer, ReaderErrors,
    testing::Values(
        Fatal{"%%\na: b / c;\n", fatal(2, "unexpected `/ ' found")},
        Fatal{"\n/* open\n\n", fatal(4, "unterminated comment")},
        Fatal{"%%\na: b ; // no newline", fatal(2, "unterminated comment")},
        Fatal{"%token '\\400'", fatal(1, "malformatted literal token `\\400'")},
        Fatal{"%token '\\x100'", fatal(1, "malformatted literal token `\\x100'")},
        Fatal{"%token '\\q'", fatal(1, "unknown escape sequence `\\q'")},
        Fatal{"%token '\\\x7f'", fatal(1, "unknown escape sequence `\\\x7f'")},
        Fatal{"%token '\\\x01'",
              fatal(1, "unknown escape sequence: `\\' followed by char code 0x1")},
        Fatal{"%token '\\\xe9'",
              fatal(1, "unknown escape sequence: `\\' followed by char code 0xe9")},
        Fatal{"%token '\\",
              fatal(1, "unknown escape sequence: `\\' followed by char code 0xffffffff")},
        Fatal{"%token 'ab'", fatal(1, "multicharacter literal tokens not supported")},
        Fatal{"%token '", fatal(1, "multicharacter literal tokens not supported")},
        Fatal{"%token <ival\n>", fatal(1, "unterminated type name")},
        Fatal{"%token <ival", fatal(1, "unterminated type name")},
        Fatal{"%token A 2147483648", fatal(1, "number 2147483648 too large; maximum 2147483647")},
        Fatal{"%token A 99999999999999999999999",
              fatal(1, "number 99999999999999999999999 too large; maximum 2147483647")}),
    named_by(&Fatal::err));

INSTANTIATE_TEST_SUITE_P(
    Declarations, ReaderErrors,
    testing::Values(
        Fatal{"", fatal(1, "no input grammar")},
        Fatal{"%pure_parser\n", fatal(2, "no input grammar")},
        // a %token declaration ends only at a percent sign
        Fatal{"%token A\n", fatal(2, "invalid text in %token or %nterm declaration")},
        Fatal{"%union { int i;", fatal(1, "no input grammar")},
        Fatal{"%pure_parser\nx", fatal(2, "unknown character `x' in declaration section")},
        Fatal{"\x7f", fatal(1, "unknown character `\x7f' in declaration section")},
        Fatal{"\x01", fatal(1, "unknown character with code 0x1 in declaration section")},
        Fatal{"\r%%", fatal(1, "unknown character with code 0xd in declaration section")},
        Fatal{"\xe9", fatal(1, "unknown character with code 0xe9 in declaration section")},
        Fatal{"%prec", fatal(1, "junk after `%%' in definition section")},
        Fatal{"%guard", fatal(1, "junk after `%%' in definition section")},
        Fatal{"%=", fatal(1, "junk after `%%' in definition section")},
        Fatal{"%header {", fatal(1, "junk after `%%' in definition section")},
        Fatal{"%tokens", fatal(1, "junk after `%%' in definition section")},
        Fatal{"%start a\n%start b", fatal(2, "multiple %start declarations")},
        Fatal{"%start ;", fatal(1, "invalid %start declaration")},
        Fatal{"%type a", fatal(1, "ill-formed %type declaration")},
        Fatal{"%type <t> a\n3", fatal(2, "invalid %type declaration")},
        Fatal{"%type <t> a", fatal(1, "invalid %type declaration")},
        Fatal{"%token 300", fatal(1, "invalid text in %token or %nterm declaration")},
        Fatal{"%token A 3 4", fatal(1, "invalid text in %token or %nterm declaration")},
        Fatal{"%token A, 3", fatal(1, "invalid text in %token or %nterm declaration")},
        Fatal{"%token A;", fatal(1, "invalid text in %token or %nterm declaration")},
        Fatal{"%nterm A\n", fatal(2, "invalid text in %token or %nterm declaration")},
        Fatal{"%token a\n%nterm a", fatal(2, "symbol a redefined")},
        Fatal{"%nterm a\n%token a", fatal(2, "symbol a redefined")},
        Fatal{"%nterm a\n%left a", fatal(2, "symbol a redefined")},
        Fatal{"%nterm 'x'", fatal(1, "symbol 'x' redefined")},
        // a long name is cut with the message at 199 characters
        Fatal{"%token " + std::string(300, 'n') + "\n%nterm " + std::string(300, 'n'),
              fatal(2, "symbol " + std::string(192, 'n'))},
        Fatal{"%token <ival> NUM\n%type <ival> NUM", fatal(2, "type redeclaration for NUM")},
        Fatal{"%token <a> <b> X <c> Y\n%left <d> Y", fatal(2, "type redeclaration for Y")},
        Fatal{"%left a\n%right a", fatal(2, "redefining precedence of a")},
        Fatal{"%left 3", fatal(1, "invalid text in association declaration")},
        Fatal{"%left <t> 3", fatal(1, "invalid text in association declaration")},
        Fatal{"%left a :", fatal(1, "malformatted association declaration")},
        Fatal{"%right a", fatal(1, "malformatted association declaration")},
        Fatal{"%union { int a; }\n%union {}",
              default_name(1) + fatal(2, "multiple %union declarations")},
        Fatal{"%union }", fatal(1, "unmatched close-brace (`}')")},
        Fatal{"%union {\n/* x", fatal(2, "unterminated comment")},
        Fatal{"%union {\n// x", fatal(2, "unterminated comment")},
        Fatal{"%{ \"abc\n\" %}", fatal(1, "unterminated string")},
        Fatal{"%{ 'a\\", fatal(1, "unterminated string")},
        Fatal{"%{\n/* %}", fatal(2, "unterminated comment in `%{' definition")},
        Fatal{"%{\n// %}", fatal(2, "unterminated comment in `%{' definition")},
        Fatal{"%{\nabc\n%", fatal(3, "unterminated `%{' definition")},
        Fatal{"%header{ abc", fatal(1, "unterminated `%{' definition")},
        Fatal{"%token A 32768", fatal(1, "token number 32768 too large; maximum 32767")},
        Fatal{"%left A 40000", fatal(1, "token number 40000 too large; maximum 32767")},
        Fatal{"%expect 2147483648",
              fatal(1, "%expect count 2147483648 too large; maximum 2147483647")},
        Fatal{"%expect 123456789012345678901234",
              fatal(1, "%expect count 12345678901234567890 too large; maximum 2147483647")}),
    named_by(&Fatal::err));

INSTANTIATE_TEST_SUITE_P(
    Naming, ReaderErrors,
    testing::Values(
        Fatal{"%name a\n%name b",
              fatal(2, "parser name already defined as \"a\"and redefined to \"b\"\n")},
        Fatal{"%union {int i;}\n%name calc",
              default_name(1) +
                  fatal(2, "parser name already defined as \"parse\"and redefined to \"calc\"\n")},
        Fatal{"%define A 1\n%name calc",
              default_name(1) +
                  fatal(2, "parser name already defined as \"parse\"and redefined to \"calc\"\n")},
        Fatal{"%name c\n%define X abc \\\n", fatal(3, "unexpected EOF in %define")},
        Fatal{"%name c\n%define X abc", fatal(2, "unexpected EOF in %define")}),
    named_by(&Fatal::err));

// In the rules section, %type, %start, %union and %token are still read. %left, %name, %define,
// %header{ and %guard are invalid input. In "b {x} {$3}", the first action becomes a mid-rule
// symbol, so the right side holds two values and $3 is out of range. "@-2147483648" is checked
// without its sign, so 2147483648 is too large.
INSTANTIATE_TEST_SUITE_P(
    Rules, ReaderErrors,
    testing::Values(Fatal{"%%\n{", fatal(2, "invalid input")},
                    Fatal{"%%\na: b;\n%{", fatal(3, "invalid input")},
                    Fatal{"%%\na: b ;;", fatal(2, "invalid input")},
                    Fatal{"%%\n%left a", fatal(2, "invalid input")},
                    Fatal{"%%\n%name a", fatal(2, "invalid input")},
                    Fatal{"%%\n%define a", fatal(2, "invalid input")},
                    Fatal{"%%\n%header{ %}", fatal(2, "invalid input")},
                    Fatal{"%%\n%guard", fatal(2, "invalid input")},
                    Fatal{"%%\n3", fatal(2, "invalid input")},
                    Fatal{"%%\n%type <t> a b: c", fatal(2, "invalid input")},
                    Fatal{"%%\na b", fatal(2, "ill-formed rule")},
                    Fatal{"%%\na: b;\nc d", fatal(3, "ill-formed rule")},
                    Fatal{"%%\n| a", fatal(2, "grammar starts with vertical bar")},
                    Fatal{"%token a\n%%\na: b;", fatal(3, "rule given for a, which is a token")},
                    Fatal{"%%\na: 'x'; 'x': b;", fatal(2, "rule given for 'x', which is a token")},
                    Fatal{"%%\na: b %guard x;",
                          fatal(2, "%guard present but %semantic_parser not specified")},
                    Fatal{"%%\na: b {x}\n%prec c {y};", fatal(3, "two actions at end of one rule")},
                    Fatal{"%%\na: b %prec ;", fatal(2, "%prec must be followed by a symbol name")},
                    Fatal{"%%\na: b %prec {}", fatal(2, "%prec must be followed by a symbol name")},
                    Fatal{"%%\n", default_name(2) + fatal(2, "no input grammar")},
                    Fatal{"%%\n%token A\n%%", default_name(3) + fatal(3, "no input grammar")},
                    Fatal{"%%\na: {$2}", fatal(2, "invalid $ value")},
                    Fatal{"%%\na: b {x} {$3}", fatal(2, "invalid $ value")},
                    Fatal{"%%\na: b {x} %prec c {$3}", fatal(2, "two actions at end of one rule")},
                    Fatal{"%%\na: b c {$3}", fatal(2, "invalid $ value")},
                    Fatal{"%%\na: b {$x}", fatal(2, "$x is invalid")},
                    Fatal{"%%\na: b {$<t>x}", fatal(2, "$x is invalid")},
                    // the message holds the NUL byte of the grammar, and goes on after it
                    Fatal{std::string("%%\na: b {$") + '\0' + "}",
                          fatal(2, std::string("$") + '\0' + " is invalid")},
                    Fatal{std::string("%%\na: b /") + '\0',
                          fatal(2, std::string("unexpected `/") + '\0' + "' found")},
                    Fatal{"%%\na: b {@$}", fatal(2, "invalid @-construct")},
                    Fatal{"%%\na: b {\n@x}", fatal(3, "invalid @-construct")},
                    Fatal{"%%\na: b { {x}\n", fatal(3, "unmatched '{'")},
                    Fatal{"%%\na: b { \"x\n\" }", fatal(2, "unterminated string")},
                    Fatal{"%%\na: b { 'x", fatal(2, "unterminated string")},
                    Fatal{"%%\na: b { /* x\n", fatal(3, "unterminated comment")},
                    Fatal{"%%\n%type a", fatal(2, "ill-formed %type declaration")},
                    Fatal{"%%\n%type <t> a a", fatal(2, "type redeclaration for a")},
                    Fatal{"%%\n%start a\n%start b", fatal(3, "multiple %start declarations")},
                    Fatal{"%union{int i;}\n%%\n%union{int j;}",
                          default_name(1) + fatal(3, "multiple %union declarations")},
                    Fatal{"%%\na: b {$99999999999}",
                          fatal(2, "number 99999999999 too large; maximum 2147483647")},
                    Fatal{"%%\na: b {@-2147483648}",
                          fatal(2, "number 2147483648 too large; maximum 2147483647")},
                    // the number as written: its leading zeros, and digits past the limit
                    Fatal{"%%\na: b {$0002147483648}",
                          fatal(2, "number 0002147483648 too large; maximum 2147483647")},
                    Fatal{"%%\na: b {$-21474836470}",
                          fatal(2, "number 21474836470 too large; maximum 2147483647")}),
    named_by(&Fatal::err));

// These conflicts are found only after the whole grammar is read. They are reported on the last
// line, after the default-name notice. Declaring X as 256 collides with error's number. A %token
// after its use in the rules still counts. The names come in symbol order, so '+' comes first.
INSTANTIATE_TEST_SUITE_P(
    Packing, ReaderErrors,
    testing::Values(Fatal{"%token A 43\n%%\ns: A '+';",
                          default_name(3) + fatal(3, "tokens A and '+' both assigned number 43")},
                    Fatal{"%%\ns: '+' A;\n%token A 43\n%%",
                          default_name(4) + fatal(4, "tokens '+' and A both assigned number 43")},
                    Fatal{
                        "%token X 256\n%%\ns: X;",
                        default_name(3) + fatal(3, "tokens error and X both assigned number 256")},
                    Fatal{"%token A\n%start A\n%%\ns: A;",
                          default_name(4) + fatal(4, "the start symbol A is a token")}),
    named_by(&Fatal::err));

// The line a message names after text that the reader copies or skips: a newline belongs to
// the line it ends, and only newlines that end a line of the grammar count.
INSTANTIATE_TEST_SUITE_P(
    LineNumbers, ReaderErrors,
    testing::Values(
        Fatal{"%%\na: b { x;\n  y; /* c\n */ \"s\\\n\" 'q' }\n  ;\n3", fatal(7, "invalid input")},
        Fatal{"/* a\n b */ // c\n%token A\n%%\na: A\n;\n{", fatal(7, "invalid input")},
        Fatal{"%{\n/* x\n */ char *s = \"a\\\nb\"; // %}\n%}\n%token A\n%%\n3",
              fatal(8, "invalid input")},
        Fatal{"%name c\n%union {\n int i;\n}\n%define X a\\\nb\n%%\n3", fatal(8, "invalid input")},
        Fatal{"%token A\r\n%%\r\na: A\r\n;\r\n3", fatal(5, "invalid input")},
        // the rule ends at the token read ahead on line 8; the character read ahead after
        // "=" is pushed back behind a counted newline
        Fatal{"%name p\n%union { int i; }\n%type <i> a\n%token b\n%%\na: b\n\n c: b ;\n3",
              "test.y:8:  warning:  type clash ('i' '') on default action\n" +
                  fatal(9, "invalid input")},
        Fatal{"%type <t> =\n3", fatal(2, "invalid %type declaration")},
        Fatal{"%%\na: b = \n\n { x; }\n ;\n3", fatal(6, "invalid input")},
        // a newline that is the faulty character stands on the line it ends
        Fatal{"%%\na: b {$\n}", fatal(2, "$\n is invalid")},
        Fatal{"%%\na: b { \"x\n\" }", fatal(2, "unterminated string")},
        Fatal{"%%\na: b /\n", fatal(2, "unexpected `/\n' found")},
        // newlines between quotes or inside $<...> have never counted
        Fatal{"%token '\n'\n%%\n3", fatal(3, "invalid input")},
        Fatal{"%%\na: b {$<t\n>x}", fatal(2, "$x is invalid")}),
    named_by(&Fatal::grammar));

// Grammars too large for the 16-bit numbers of the later stages, and the largest that fit.
TEST(ReaderLimits, TooManySymbolsRulesItemsOrLevels) {
  // With "error", "$illegal.", t, s and the end of input, 32763 more make 32768 symbols.
  std::string symbols = "%token t\n%nterm";
  // Dropping the last name leaves 32767 symbols. That grammar passes the reader, and 32762 of its
  // nonterminals are reported useless.
  for (int i = 0; i < 32763; ++i) symbols += " n" + std::to_string(i);
  // Automatic token numbers run from 258 to 32767: 32510 tokens.
  std::string tokens = "%token";
  // t0 gets 258, so t32510 would get 258 + 32510 = 32768. Dropping it leaves t32509 at 32767.
  for (int i = 0; i < 32511; ++i) tokens += " t" + std::to_string(i);
  std::string rules = "%%\n";
  for (int i = 0; i < 32768; ++i) rules += "a:;\n";
  std::string items = "%token b\n%%\na:";
  // The rule's 32767 b's plus its end marker make 32768 items. Removing one " b" leaves 32767
  // items, which the reader accepts.
  for (int i = 0; i < 32767; ++i) items += " b";
  // a precedence declaration naming no symbol still takes a level
  std::string levels;
  for (int i = 0; i < 32767; ++i) levels += "%left\n";
  // The same grammar and expected error pairs as in Fatal, run without -d.
  struct {
    std::string grammar;
    std::string err;
  } cases[] = {
      {symbols + "\n%%\ns: t;\n",
       default_name(5) + fatal(5, "too many symbols (tokens plus nonterminals); maximum 32767")},
      // the largest grammars that fit go on to the later stages
      {symbols.substr(0, symbols.rfind(' ')) + "\n%%\ns: t;\n",
       default_name(5) + "test.y contains 32762 useless nonterminals.\n"},
      {tokens + "\n%%\ns: t1;\n",
       default_name(4) +
           fatal(4, "too many tokens; token number 32768 is beyond the maximum 32767")},
      {tokens.substr(0, tokens.rfind(' ')) + "\n%%\ns: t1;\n", default_name(4)},
      {rules, fatal(32769, "too many rules; maximum 32767")},
      {rules.substr(0, rules.size() - 4),
       default_name(32769) + "test.y contains 1 reduce/reduce conflict.\n"},
      {items + ";\n", fatal(3, "too many items; maximum 32767")},
      {levels + "%left '+'\n%%\ns: 'a';\n",
       fatal(32768, "too many precedence levels; maximum 32767")},
      // level 32767 still settles the conflict
      {levels.substr(6) + "%left '+'\n%%\ns: s '+' s | 'a';\n", default_name(32770)},
      // one state per position of the rule: too many for the automaton
      {items.substr(0, items.size() - 2) + ";\n",
       default_name(4) + fatal(4, "limit of 32767 exceeded, too many states")},
  };
  for (const auto& c : cases) {
    Sandbox box;
    RunResult run = run_grammar(box, c.grammar);
    EXPECT_EQ(run.err, c.err);
    // A run must exit with 1 exactly when its message names a limit. The cases that fit exit 0,
    // even when they report useless nonterminals or a conflict.
    bool too_large =
        c.err.find("maximum") != std::string::npos || c.err.find("limit of") != std::string::npos;
    EXPECT_EQ(run.status, too_large ? 1 : 0) << c.err;
  }
}

}  // namespace
