// The parser and header skeletons hold some blocks twice, once for each file; the copies
// must stay the same text, or the parser file and the code that includes the header would
// see different interfaces or different class layouts.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>

#include "skeletons/build.h"

namespace {

// Each block between "---- <name>: the same text in pelko.cc and pelko.h ----" and
// "---- end of <name> ----", by name.
std::map<std::string, std::string> shared_blocks(const std::string& skeleton) {
  static const std::regex block(
      R"(/\* ---- ([a-z ]+): the same text in pelko.cc and pelko.h ---- \*/\n([^]*?)/\* ---- end of \1 ---- \*/)");
  std::map<std::string, std::string> blocks;
  for (std::sregex_iterator it(skeleton.begin(), skeleton.end(), block), end; it != end; ++it)
    blocks[(*it)[1]] = (*it)[2];
  return blocks;
}

TEST(SharedText, SameInBothSkeletons) {
  std::map<std::string, std::string> parser = shared_blocks(read_source("skeletons/pelko.cc"));
  std::map<std::string, std::string> header = shared_blocks(read_source("skeletons/pelko.h"));
  EXPECT_EQ(parser.size(), 4u);
  for (const auto& [name, text] : parser) {
    ASSERT_TRUE(header.count(name)) << name;
    EXPECT_EQ(header[name], text) << name;
  }
  EXPECT_EQ(header.size(), parser.size());
}

}  // namespace
