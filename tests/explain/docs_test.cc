// The worked example of docs/explain.md and its picture are what pelko++-explain makes.
#include <gtest/gtest.h>

#include <string>

#include "support/sandbox.h"

namespace {

// The text of the first fenced block that opens with the fence after the marker.
std::string fenced_block(const std::string& text, const std::string& marker,
                         const std::string& fence) {
  size_t start = text.find(marker);
  if (start == std::string::npos) return "marker not found: " + marker;
  start = text.find(fence + "\n", start);
  if (start == std::string::npos) return "fence not found: " + fence;
  start += fence.size() + 1;
  size_t end = text.find("\n```\n", start - 1);
  return text.substr(start, end + 1 - start);
}

TEST(Docs, WorkedExampleAndItsGraph) {
  const std::string doc = source_file("docs/explain.md");
  const std::string grammar = source_file("docs/explain/calc.y");
  EXPECT_EQ(fenced_block(doc, "## A worked example", "```yacc"), grammar);

  Sandbox box;
  box.write("calc.y", grammar);
  RunResult run = box.explain({"--all", "calc.y"});
  EXPECT_EQ(run.out, fenced_block(doc, "`pelko++-explain --all calc.y` prints:", "```text"));
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 1);

  run = box.explain({"--all", "--dot", "calc.dot", "--around", "1", "calc.y"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(box.read("calc.dot"), source_file("docs/explain/calc.dot"));
}

}  // namespace
