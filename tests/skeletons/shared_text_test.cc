// The parser and header skeletons hold some blocks twice, once for each file; the copies
// must stay the same text, or the parser file and the code that includes the header would
// see different interfaces or different class layouts.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "skeletons/build.h"

namespace {

// Each block between "---- <name>: the same text in pelko.cc and pelko.h ---- */" and
// "---- end of <name> ----", by name.
std::map<std::string, std::string> shared_blocks(const std::string& skeleton) {
  const std::string opening = "/* ---- ",
                    shared = ": the same text in pelko.cc and pelko.h ---- */\n";
  std::map<std::string, std::string> blocks;
  for (size_t at = skeleton.find(opening); at != std::string::npos;
       at = skeleton.find(opening, at + 1)) {
    size_t name_end = skeleton.find(shared, at);
    if (name_end == std::string::npos || skeleton.find('\n', at) < name_end) continue;
    std::string name = skeleton.substr(at + opening.size(), name_end - at - opening.size());
    size_t text = name_end + shared.size();
    size_t end = skeleton.find("/* ---- end of " + name + " ---- */", text);
    if (end != std::string::npos) blocks[name] = skeleton.substr(text, end - text);
  }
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
