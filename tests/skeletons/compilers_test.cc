// Generated parsers compile without a single warning under -Wall -Wextra with gcc and
// clang, as C99 and as C++11, C++17 and C++20, with and without line directives, traces,
// locations and verbose messages; each program then parses the same input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skeletons/build.h"

namespace {

// One grammar for the C functions (C_API matters only to a C++ compiler): pure, with
// locations, traces, verbose messages, mid-rule actions and every action macro.
const char* const kCGrammar = R"grammar(%{
#include <stdio.h>
%}
%pure_parser
%define C_API 1
%define ERROR_VERBOSE
%union { int number; const char *text; }
%token <number> NUM
%type <number> sum
%left '+'
%%
top: sum            { printf("%d %d-%d\n", $1, @1.first_column, @1.last_column); }
   | top ';' sum    { printf("%d\n", $3); }
   | top error ';'  { if (YYRECOVERING()) yyerrok; yyclearin; }
   | 'a'            { YYACCEPT; }
   | 'b'            { YYABORT; }
   | 'e'            { YYERROR; }
   ;
sum: NUM
   | sum '+' { $<number>$ = 1; } sum  { $$ = $1 + $<number>3 * $4; }
   ;
%%
static const char *text = "1+2;3+x;;4";
int yylex(YYSTYPE *value, YYLTYPE *location) {
  location->first_column = location->last_column = 0;
  if (*text >= '0' && *text <= '9') { value->number = *text++ - '0'; return NUM; }
  return *text ? *text++ : 0;
}
void yyerror(const char *message) { printf("%s\n", message); }
int main(void) { yydebug = 0; return yyparse(); }
)grammar";

const char* const kCOutput =
    "3 0-0\n"
    "syntax error, unexpected invalid token, expecting NUM\n"
    "4\n";

// The same for a parser class, with constant token members.
const char* const kClassGrammar = R"grammar(%name Sum
%header{
#include <string>
%}
%{
#include <cstdio>
%}
%define STYPE std::string
%define USE_CONST_TOKEN 1
%define ERROR_VERBOSE
%define MEMBERS const char *text = "1+2;3+x;;4";
%define LEX_BODY { if (*text >= '0' && *text <= '9') { yylval.assign(1, *text++); return NUM; } return *text ? *text++ : 0; }
%define ERROR_BODY { std::printf("%s\n", yymessage); }
%token NUM
%left '+'
%%
top: sum            { std::printf("%s %d-%d\n", $1.c_str(), @1.first_column, @1.last_column); }
   | top ';' sum    { std::printf("%s\n", $3.c_str()); }
   | top error ';'  { if (YYRECOVERING()) yyerrok; yyclearin; }
   | 'a'            { YYACCEPT; }
   | 'b'            { YYABORT; }
   | 'e'            { YYERROR; }
   ;
sum: NUM
   | sum '+' { $$ = "+"; } sum  { $$ = $1 + $3 + $4; }
   ;
%%
int main() { Sum parser; return parser.yyparse(); }
)grammar";

const char* const kClassOutput =
    "1+2 0-0\n"
    "syntax error, unexpected invalid token, expecting NUM\n"
    "4\n";

struct Build {
  std::string name;
  bool cxx_class;
  std::vector<std::string> pelko;  // options before the grammar file
  std::vector<std::string> compiler;
};

void PrintTo(const Build& row, std::ostream* out) {
  *out << row.name;
}

class Compilers : public testing::TestWithParam<Build> {};

TEST_P(Compilers, NoWarnings) {
  const Build& row = GetParam();
  Sandbox box;
  box.write("g.y", row.cxx_class ? kClassGrammar : kCGrammar);
  std::vector<std::string> pelko = row.pelko + std::vector<std::string>{"-o", "g.c", "g.y"};
  ASSERT_TRUE(builds(box, pelko, row.compiler + std::vector<std::string>{"g.c", "-o", "g"}));
  RunResult run = box.run({"./g"});
  EXPECT_EQ(run.out, row.cxx_class ? kClassOutput : kCOutput);
  EXPECT_EQ(run.status, 0);
}

std::vector<std::string> cxx(const char* compiler, const char* standard) {
  return {compiler, "-x", "c++", standard, "-Wall", "-Wextra"};
}

INSTANTIATE_TEST_SUITE_P(
    All, Compilers,
    testing::Values(Build{"GccC99", false, {"-t"}, kC}, Build{"GccC99NoLines", false, {"-l"}, kC},
                    Build{"ClangC99", false, {"-t"}, {"clang", "-std=c99", "-Wall", "-Wextra"}},
                    Build{"GxxCApi", false, {"-t"}, cxx("g++", "-std=c++17")},
                    Build{"ClangxxCApi", false, {}, cxx("clang++", "-std=c++11")},
                    Build{"Gxx11", true, {"-t"}, cxx("g++", "-std=c++11")},
                    Build{"Gxx17", true, {"-l"}, cxx("g++", "-std=c++17")},
                    Build{"Gxx20", true, {"-t"}, cxx("g++", "-std=c++20")},
                    Build{"Clangxx17", true, {"-t"}, cxx("clang++", "-std=c++17")},
                    Build{"Clangxx20", true, {}, cxx("clang++", "-std=c++20")}),
    [](const testing::TestParamInfo<Build>& info) { return info.param.name; });

}  // namespace
