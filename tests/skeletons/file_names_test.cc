// Any file name gives a parser that compiles: the grammar's and the parser's names stand in
// #line directives and in the banner comment, and the compiled program sees them back
// unchanged through __FILE__.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skeletons/build.h"

namespace {

// The action and the user code each print the name their #line directive gave them.
const char* const kGrammar = R"grammar(%define C_API 1
%{
#include <stdio.h>
int yylex(void);
void yyerror(const char *message);
%}
%%
top: { printf("%s|", __FILE__); } ;
%%
int yylex(void) { return 0; }
void yyerror(const char *message) { puts(message); }
int main(void) { printf("%s|", __FILE__); return yyparse(); }
)grammar";

struct OddName {
  std::string name;
  std::string grammar;  // the path of the grammar; the parser takes its name from it
  std::string parser;
};

void PrintTo(const OddName& row, std::ostream* out) {
  *out << row.name;
}

class OddFileNames : public testing::TestWithParam<OddName> {};

TEST_P(OddFileNames, CompileAndReadBackTheName) {
  const OddName& row = GetParam();
  Sandbox box;
  box.write(row.grammar, kGrammar);
  RunResult run = generate(box, {row.grammar});
  ASSERT_EQ(run.status, 0) << run.err;
  // C with trigraphs read, and C++
  EXPECT_TRUE(builds(box, {}, kC + std::vector<std::string>{row.parser, "-o", "c"}));
  EXPECT_TRUE(
      builds(box, {}, kCxx + std::vector<std::string>{"-x", "c++", row.parser, "-o", "cxx"}));
  for (const char* program : {"./c", "./cxx"})
    EXPECT_EQ(box.run({program}).out, row.grammar + "|" + row.grammar + "|") << program;
}

INSTANTIATE_TEST_SUITE_P(
    Skeletons, OddFileNames,
    testing::Values(OddName{"QuoteAndBackslash", "q\"x\\y.y", "q\"x\\y.tab.c"},
                    OddName{"ControlCharacters", "new\nline\ttab\x01.y",
                            "new\nline\ttab\x01.tab.c"},
                    // "*/" would end the banner comment, "??/" is a backslash in C99 (the
                    // name is split so that this file holds no trigraph)
                    OddName{"CommentEndAndTrigraph",
                            "end*/x?"
                            "?/y.y",
                            "end*/x?"
                            "?/y.tab.c"}),
    [](const testing::TestParamInfo<OddName>& info) { return info.param.name; });

}  // namespace
