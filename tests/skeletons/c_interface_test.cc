// The C interface, from C and from C++: three parsers renamed by -p live in one program;
// one has its lexer in a file of its own that includes the generated header, two are pure
// (reentrant), with and without locations.  The C calculator example builds the same way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skeletons/build.h"

namespace {

// Renamed by -p one; actions use locations, so the lexer sets oneparse_lloc.
const char* const kOne = R"(%union { const char *text; }
%token <text> WORD
%%
words: /* empty */
     | words WORD  { printf("one:%s@%d ", $2, @2.first_column); }
     ;
%%
)";

// The lexer of "one", in its own file: the header gives the token numbers and the renamed
// globals.
const char* const kOneLexer = R"(#include <stdio.h>
#include "one.h"
static const char *words[] = {"alpha", "beta", 0};
static int next;
int onelex(void) {
  if (!words[next]) return 0;
  onelval.text = words[next];
  oneparse_lloc.first_column = 10 * next;
  return next++, WORD;
}
void oneerror(const char *message) { printf("one: %s\n", message); }
)";

// Renamed by -p two and pure: an action runs a nested parse while the outer parse holds
// a lookahead token, which the nested parse must leave alone.
const char* const kTwo = R"(%{
#include <stdio.h>
static const char *text = "1 r 5 r ! 2";
static int total;
%}
%pure_parser
%union { int number; }
%token <number> NUM
%%
items: /* empty */ | items item ;
item: NUM      { total += $1; }
    | 'r'      { const char *outer = text; text = "10 20"; yyparse(); text = outer; }
    | 'r' '!'  { total += 1000; }
    ;
%%
int yylex(YYSTYPE *value) {
  while (*text == ' ') text++;
  if (*text >= '0' && *text <= '9') {
    value->number = 0;
    while (*text >= '0' && *text <= '9') value->number = 10 * value->number + *text++ - '0';
    return NUM;
  }
  return *text ? *text++ : 0;
}
void yyerror(const char *message) { printf("two: %s\n", message); }
int two_total(void) { return total; }
)";

// Renamed by -p three, pure, with locations: the lexer gets the location to fill in.
const char* const kThree = R"(%{
#include <stdio.h>
static const char *const input = "ab cde f";
static const char *text = input;
%}
%pure_parser
%token WORD
%%
words: /* empty */
     | words WORD  { printf("three:%d-%d ", @2.first_column, @2.last_column); }
     ;
%%
int yylex(YYSTYPE *value, YYLTYPE *location) {
  (void) value;
  while (*text == ' ') text++;
  if (!*text) return 0;
  location->first_column = (int) (text - input) + 1;
  while (*text && *text != ' ') text++;
  location->last_column = (int) (text - input);
  return WORD;
}
void yyerror(const char *message) { printf("three: %s\n", message); }
)";

const char* const kMain = R"(#include <stdio.h>
#include "one.h"
int twoparse(void);
int threeparse(void);
int two_total(void);
int main(void) {
  int status;
  onedebug = 0;
  status = oneparse();
  printf("%d %d\n", status, oneparse_nerrs);
  status = twoparse();
  printf("%d %d\n", status, two_total());
  printf("%d\n", threeparse());
  return 0;
}
)";

// A grammar without %name and without class words keeps the C interface when the parser
// file is compiled as C++, as every file of a program that builds as C does.
class CInterface : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(CInterface, PrefixedAndPureParsersInOneProgram) {
  Sandbox box;
  box.write("one.y", kOne);
  box.write("one_lexer.c", kOneLexer);
  box.write("two.y", kTwo);
  box.write("three.y", kThree);
  box.write("main.c", kMain);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"-d", "-p", "one", "-o", "one.c", "one.y"},
        std::vector<std::string>{"-p", "two", "two.y"},
        std::vector<std::string>{"-p", "three", "three.y"}}) {
    RunResult run = generate(box, args);
    ASSERT_EQ(run.status, 0) << run.err;
  }
  ASSERT_TRUE(builds(box, {},
                     GetParam() + kSanitize +
                         std::vector<std::string>{"-o", "program", "main.c", "one.c", "one_lexer.c",
                                                  "two.tab.c", "three.tab.c"}));
  RunResult run = box.run({"./program"});
  EXPECT_EQ(run.out,
            "one:alpha@0 one:beta@10 0 0\n"
            "0 1038\n"
            "three:1-2 three:4-6 three:8-8 0\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
}

// The C calculator of examples/ with its lexer in a file of its own.
TEST_P(CInterface, CalculatorExample) {
  Sandbox box;
  for (const char* file : {"calc.y", "lexer.c", "input.txt"})
    box.write(file, read_source(std::string("examples/calc/") + file));
  ASSERT_EQ(generate(box, {"-d", "calc.y"}).status, 0);
  ASSERT_TRUE(builds(box, {},
                     GetParam() + std::vector<std::string>{"-o", "calc", "calc.tab.c", "lexer.c"}));
  RunResult run = box.run({"./calc"}, {}, box.read("input.txt"));
  EXPECT_EQ(run.out, "7\n9\n2.5\n-1.5\nerror: syntax error\n2\n4\n");
  EXPECT_EQ(run.status, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, CInterface,
    testing::Values(kC,
                    std::vector<std::string>{"g++", "-x", "c++", "-std=c++11", "-Wall", "-Wextra"},
                    std::vector<std::string>{"clang++", "-x", "c++", "-std=c++20", "-Wall",
                                             "-Wextra"}),
    [](const testing::TestParamInfo<std::vector<std::string>>& info) {
      return info.param.front() == "gcc"   ? std::string("C")
             : info.param.front() == "g++" ? std::string("Gxx")
                                           : std::string("Clangxx");
    });

}  // namespace
