// Inputs that are large in one direction: braces nested far deeper than any stack would
// take by recursion, a line of megabytes, a file of 100000 lines. Each reads in one pass.
#include <gtest/gtest.h>

#include <string>

#include "support/marker_skeletons.h"
#include "support/sandbox.h"

namespace {

constexpr int kDepth = 200000;

struct LargeInput {
  const char* what;
  std::string grammar;
  int status;
  std::string err;
  std::string copied;  // text the parser file must hold whole; empty when none
};

std::string nested(int depth) {
  return std::string(depth, '{') + "x" + std::string(depth, '}');
}

// The rules of x stand past line 32767, so their lines need an int yyrline.
std::string hundred_thousand_lines() {
  std::string grammar = "%name n\n%%\ns: 'a' x\n";
  for (int line = 4; line < 99994; ++line) grammar += "  /* a line of its own */\n";
  return grammar + "  ;\nx: 'b' | x 'b' ;\n";
}

class LargeInputs : public testing::TestWithParam<LargeInput> {};

TEST_P(LargeInputs, AreReadWhole) {
  Sandbox box;
  RunResult run = run_grammar(box, GetParam().grammar, {"-o", "out.c"});
  EXPECT_EQ(run.status, GetParam().status);
  EXPECT_EQ(run.err, GetParam().err);
  EXPECT_TRUE(box.leftover_temporaries().empty());
  if (!GetParam().copied.empty()) {
    EXPECT_NE(box.read("out.c").find(GetParam().copied), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LargeInputs,
    testing::Values(LargeInput{"action", "%name n\n%%\ns: 'a' {" + nested(kDepth) + "} ;\n", 0, "",
                               "{" + nested(kDepth) + ";\n"},
                    LargeInput{"union", "%name n\n%union {" + nested(kDepth) + "}\n%%\ns: 'a' ;\n",
                               0, "", "typedef union {" + nested(kDepth) + "} yy_n_stype;"},
                    LargeInput{"unclosed", "%name n\n%%\ns: 'a' {\n" + std::string(kDepth, '{'), 1,
                               "\"test.y\", line 4: unmatched '{'\n", ""},
                    LargeInput{"long_line",
                               "%name n\n%%\ns: 'a' { x = " + std::string(4000000, '1') + "; } ;\n",
                               0, "", std::string(4000000, '1')},
                    LargeInput{"lines", hundred_thousand_lines(), 0, "",
                               "static const int yyrline[] = { 0,\n     3, 99995, 99995\n};"}),
    [](const testing::TestParamInfo<LargeInput>& info) { return std::string(info.param.what); });

}  // namespace
