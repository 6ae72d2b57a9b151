// The parser stacks grow from YYINITDEPTH up to YYMAXDEPTH; deeper input ends the parse
// with a message and status 2, in C and in C++ with values that own memory.  Every depth
// setting gives a working parser or stops the compiler with a message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skeletons/build.h"

namespace {

// Each input line is parsed on its own; the program prints yyparse's result after the
// messages.  Every '(' takes one more stack entry: n of them need n + 3 entries with the
// bottom one and those of the innermost e and its ')', and a parse stops when the stacks
// are full.
const char* const kCGrammar = R"grammar(%{
#include <stdio.h>
#include <string.h>
DEPTHS
%}
%%
e: '(' e ')' | 'x' ;
%%
static const char *text;
int yylex(void) { return *text && *text != '\n' ? *text++ : 0; }
void yyerror(const char *message) { printf("%s: ", message); }
int main(void) {
  static char line[100000];
  while (fgets(line, sizeof line, stdin)) {
    text = line;
    printf("%d\n", yyparse());
  }
  return 0;
}
)grammar";

const char* const kCxxGrammar = R"grammar(%{
#include <iostream>
DEPTHS
%}
%header{
#include <string>
%}
%define STYPE std::string
%define MEMBERS const char *text = "";
%define LEX_BODY { if (!*text || *text == '\n') return 0; yylval.assign(40, *text); return *text++; }
%define ERROR_BODY { std::cout << yymessage << ": "; }
%%
e: '(' e ')' { $$ = $1 + $2.substr(0, 1) + $3; } | 'x' ;
%%
int main() {
  std::string line;
  while (std::getline(std::cin, line)) {
    parse p;
    p.text = line.c_str();
    std::cout << p.yyparse() << '\n';
  }
}
)grammar";

std::string nested(int depth) {
  return std::string(depth, '(') + "x" + std::string(depth, ')') + "\n";
}

struct Depths {
  std::string name;
  std::string defines;                            // replaces DEPTHS in the grammar
  std::vector<std::pair<int, std::string>> runs;  // nesting and expected output
};

void PrintTo(const Depths& row, std::ostream* out) {
  *out << row.name;
}

const std::string kExhausted = "parser stack exhausted: 2\n";

const std::vector<Depths> kDepths = {
    {"Default", "", {{4000, "0\n"}, {9000, "0\n"}, {10500, kExhausted}}},
    {"Small",
     "#define YYMAXDEPTH 50",
     {{20, "0\n"}, {46, "0\n"}, {47, kExhausted}, {60, kExhausted}}},
    {"GrowFromTwo",
     "#define YYINITDEPTH 2\n#define YYMAXDEPTH 300",
     {{1, "0\n"}, {250, "0\n"}, {400, kExhausted}}},
    // Depths at the edges: no initial room, room for the start state only, an initial
    // depth above the maximum.
    {"InitZero",
     "#define YYINITDEPTH 0\n#define YYMAXDEPTH 50",
     {{1, "0\n"}, {46, "0\n"}, {47, kExhausted}}},
    {"MaxOne", "#define YYMAXDEPTH 1", {{0, kExhausted}, {1, kExhausted}}},
    {"InitAboveMax",
     "#define YYINITDEPTH 500\n#define YYMAXDEPTH 50",
     {{46, "0\n"}, {47, kExhausted}}},
};

class Stack : public testing::TestWithParam<std::tuple<bool, Depths>> {};

TEST_P(Stack, GrowsThenStops) {
  const auto& [cxx, row] = GetParam();
  std::string grammar = cxx ? kCxxGrammar : kCGrammar;
  grammar.replace(grammar.find("DEPTHS"), 6, row.defines);
  Sandbox box;
  box.write("e.y", grammar);
  std::vector<std::string> compiler = cxx ? kCxx : kC;
  ASSERT_TRUE(
      builds(box, {"-o", cxx ? "e.cc" : "e.c", "e.y"},
             compiler + kSanitize + std::vector<std::string>{cxx ? "e.cc" : "e.c", "-o", "e"}));
  std::string input, expected;
  for (const auto& [depth, out] : row.runs) {
    input += nested(depth);
    expected += out;
  }
  RunResult run = box.run({"./e"}, {}, input);
  EXPECT_EQ(run.out, expected);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
}

INSTANTIATE_TEST_SUITE_P(All, Stack, testing::Combine(testing::Bool(), testing::ValuesIn(kDepths)),
                         [](const testing::TestParamInfo<std::tuple<bool, Depths>>& info) {
                           return std::string(std::get<0>(info.param) ? "Cxx" : "C") +
                                  std::get<1>(info.param).name;
                         });

// No stack can hold less than the start state.
TEST(StackDepth, BelowOneStopsTheCompiler) {
  for (const char* depth : {"0", "-1"}) {
    std::string grammar = kCGrammar;
    grammar.replace(grammar.find("DEPTHS"), 6, std::string("#define YYMAXDEPTH ") + depth);
    Sandbox box;
    box.write("e.y", grammar);
    ASSERT_EQ(generate(box, {"-o", "e.c", "e.y"}).status, 0);
    RunResult run = box.run(kC + std::vector<std::string>{"-fsyntax-only", "e.c"});
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.err.find("YYMAXDEPTH must be at least 1"), std::string::npos) << run.err;
  }
}

}  // namespace
