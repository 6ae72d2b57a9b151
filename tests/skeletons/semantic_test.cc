// A semantic parser is not supported: the semantic skeleton makes the compiler stop at one
// #error that says so, instead of a cascade of errors about the code around it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "skeletons/build.h"

namespace {

const char* const kGrammar = R"(%semantic_parser
%token NUM
%%
sum: NUM %guard { $$ = $1 > 0; } | sum '+' NUM { $$ = $1 + $3; } ;
%%
int main(void) { return yyparse(); }
)";

int lines_with(const std::string& text, const std::string& word) {
  std::istringstream lines(text);
  int count = 0;
  for (std::string line; std::getline(lines, line);)
    if (line.find(word) != std::string::npos) ++count;
  return count;
}

TEST(SemanticSkeleton, StopsTheCompilerWithOneMessage) {
  Sandbox box;
  box.write("sum.y", kGrammar);
  RunResult run = generate(box, {"sum.y"}, {{"PELKO_HAIRY", source_path("skeletons/pelko.hai")}});
  ASSERT_EQ(run.status, 0) << run.err;
  for (const char* compiler : {"gcc", "g++"}) {
    run = box.run({compiler, "-fno-diagnostics-show-caret", "-x",
                   compiler == std::string("gcc") ? "c" : "c++", "-c", "sum.tab.c", "-o", "sum.o"});
    EXPECT_NE(run.status, 0);
    EXPECT_EQ(lines_with(run.err, "does not support semantic parsers"), 1) << run.err;
    // The other error is the end of the file inside the skipped rest.
    EXPECT_LE(lines_with(run.err, "error:"), 2) << run.err;
  }
}

}  // namespace
