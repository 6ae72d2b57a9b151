// Syntax errors, error recovery and the action macros of generated parsers, compiled as C
// and as C++ (whose stacks are containers).  One program parses each input line
// separately and prints what its actions did, the messages and yyparse's result.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skeletons/build.h"

namespace {

// The lexer turns digits into NUM; '!', '~' and 'X' into numbers that no token has
// (negative, far beyond every token, just beyond the highest token); 'z' is a character
// that the grammar does not use.
const char* const kGrammar = R"grammar(%{
#include <stdio.h>
#include <string.h>
int yylex(void);
void yyerror(const char *message);
static void say(const char *text) { fputs(text, stdout); }
%}
%define C_API 1
%token NUM
%%
input: /* empty */
     | input item
     ;
item: NUM            { say("n"); }
    | 'a'            { say("accept"); YYACCEPT; }
    | 'b'            { say("abort"); YYABORT; }
    | 'e'            { say("error"); YYERROR; }
    | '(' input ')'  { say("()"); }
    | error ';'      { say(YYRECOVERING() ? "[recovering" : "[ok"); yyerrok;
                       say(YYRECOVERING() ? " recovering]" : " ok]"); }
    | 'q' error      { say("clear"); yyclearin; yyerrok; }
    | '[' error ']'  { say(YYRECOVERING() ? "<recovering>" : "<ok>"); }
    ;
%%
static const char *text;
int yylex(void) {
  while (*text == ' ') text++;
  switch (*text) {
    case '\0': return 0;
    case '!': text++; return -1;
    case '~': text++; return 100000;
    case 'X': text++; return NUM + 1;
  }
  if (*text >= '0' && *text <= '9') { text++; return NUM; }
  return *text++;
}
void yyerror(const char *message) { printf("[%s]", message); }
int main(void) {
  char line[200];
  while (fgets(line, sizeof line, stdin)) {
    int status;
    line[strcspn(line, "\n")] = 0;
    text = line;
    status = yyparse();
    printf(" -> %d %d\n", status, yynerrs);
  }
  return 0;
}
)grammar";

struct Case {
  const char* input;
  const char* out;  // the actions' words and messages, " -> ", yyparse's result and yynerrs
};

const std::vector<Case> kCases = {
    {"1 2 3", "nnn -> 0 0"},
    {"", " -> 0 0"},
    {"1 a 2", "naccept -> 0 0"},
    {"1 b 2", "nabort -> 1 0"},
    {"( 1 ( 2 ) )", "nn()() -> 0 0"},
    // YYERROR starts recovery without a message; the right side of its rule is popped.
    {"1 e 2 ; 3", "nerror[recovering ok]n -> 0 0"},
    // Token numbers the grammar does not know are syntax errors, whatever their value.
    {"1 z ; 2", "n[syntax error][recovering ok]n -> 0 1"},
    {"1 ! ; 2", "n[syntax error][recovering ok]n -> 0 1"},
    {"1 ~ ; 2", "n[syntax error][recovering ok]n -> 0 1"},
    {"1 X ; 2", "n[syntax error][recovering ok]n -> 0 1"},
    // Tokens are discarded until one fits after the error token.
    {"1 z z 5 z ; 2", "n[syntax error][recovering ok]n -> 0 1"},
    {"z ; z ; 1", "[syntax error][recovering ok][syntax error][recovering ok]n -> 0 2"},
    // The end of the input while recovering ends the parse.
    {"( 1", "n[syntax error] -> 1 1"},
    {"1 z", "n[syntax error] -> 1 1"},
    // yyclearin drops the token that caused the error.
    {"q z 1", "[syntax error]clearn -> 0 1"},
    // Without yyerrok, errors in the three tokens after recovery are not reported.
    {"[ z ] z 1", "[syntax error]<recovering> -> 1 1"},
    {"[ z ] 1 2 3 z ; 4", "[syntax error]<recovering>nnn[syntax error][recovering ok]n -> 0 2"},
};

class Recovery : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(Recovery, EveryCase) {
  Sandbox box;
  box.write("items.y", kGrammar);
  ASSERT_TRUE(builds(box, {"-o", "items.c", "items.y"},
                     GetParam() + kSanitize + std::vector<std::string>{"items.c", "-o", "items"}));
  std::string input, expected;
  for (const Case& row : kCases) {
    input += std::string(row.input) + "\n";
    expected += std::string(row.out) + "\n";
  }
  RunResult run = box.run({"./items"}, {}, input);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, expected);
}

INSTANTIATE_TEST_SUITE_P(Languages, Recovery,
                         testing::Values(kC,
                                         std::vector<std::string>{"g++", "-x", "c++", "-std=c++17",
                                                                  "-Wall", "-Wextra"}),
                         [](const testing::TestParamInfo<std::vector<std::string>>& info) {
                           return info.param.front() == "gcc" ? std::string("C")
                                                              : std::string("Cxx");
                         });

}  // namespace
