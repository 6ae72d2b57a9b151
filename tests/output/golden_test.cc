// Whole runs compared byte for byte with files checked by hand. Each golden folder holds
// the inputs and the files that this command made from them:
//   pelko++ -d -v -t -S parser.skel -H header.skel calc.y
#include <gtest/gtest.h>

#include <string>

#include "support/sandbox.h"

namespace {

std::string golden(const std::string& name) {
  return source_file("tests/output/golden/" + name);
}

TEST(Golden, ParserHeaderAndReport) {
  Sandbox box;
  for (const char* input : {"calc.y", "parser.skel", "header.skel"})
    box.write(input, golden(input));
  RunResult run = box.pelko({"-d", "-v", "-t", "-S", "parser.skel", "-H", "header.skel", "calc.y"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  for (const char* output : {"calc.tab.c", "calc.tab.h", "calc.out"})
    EXPECT_EQ(box.read(output), golden(output)) << output;
}

}  // namespace
