// Which skeleton pelko++ reads when no option or variable names one.
#include "driver/install_dirs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/sandbox.h"

namespace {

// The sandbox holds a program at prefix/bin/pelko++, and the compiled-in skeleton folder
// is fixed/. Paths below are relative to the sandbox; "installed/NAME" stands for the
// skeleton NAME installed beside the program.
struct Lookup {
  std::string name;
  std::vector<std::string> files;  // skeletons present
  std::string compiled_in;         // the compiled-in default
  std::string executable;          // where the program runs from
  std::string expected;            // the skeleton to open
};

bool is_installed(const std::string& name) {
  return name.rfind("installed/", 0) == 0;
}

// The path in the sandbox of a name of the table.
std::string place(const std::string& name) {
  if (!is_installed(name)) return name;
  std::filesystem::path path =
      "prefix/bin/" PELKO_RELATIVE_SKELETON_DIR "/" + name.substr(std::string("installed/").size());
  return path.lexically_normal().string();
}

class DefaultSkeleton : public testing::TestWithParam<Lookup> {};

TEST_P(DefaultSkeleton, PrefersCompiledInThenInstalled) {
  const Lookup& row = GetParam();
  Sandbox box;
  box.write("prefix/bin/pelko++", "");
  for (const std::string& file : row.files) box.write(place(file), "");
  std::string executable = row.executable == "pelko++" ? "pelko++" : box.path(row.executable);
  // An installed skeleton is named by its real path, the compiled-in one as it is.
  std::string expected = box.path(place(row.expected));
  if (is_installed(row.expected)) expected = std::filesystem::canonical(expected).string();
  EXPECT_EQ(default_skeleton(box.path(row.compiled_in), executable), expected);
}

INSTANTIATE_TEST_SUITE_P(Files, DefaultSkeleton,
                         testing::Values(Lookup{"CompiledInWhenItExists",
                                                {"fixed/pelko.cc", "installed/pelko.cc"},
                                                "fixed/pelko.cc",
                                                "prefix/bin/pelko++",
                                                "fixed/pelko.cc"},
                                         Lookup{"InstalledWhenCompiledInIsMissing",
                                                {"installed/pelko.cc"},
                                                "fixed/pelko.cc",
                                                "prefix/bin/pelko++",
                                                "installed/pelko.cc"},
                                         Lookup{"SemanticSkeletonToo",
                                                {"installed/pelko.hai"},
                                                "fixed/pelko.hai",
                                                "prefix/bin/pelko++",
                                                "installed/pelko.hai"},
                                         Lookup{"CompiledInWhenNeitherExists",
                                                {},
                                                "fixed/pelko.cc",
                                                "prefix/bin/pelko++",
                                                "fixed/pelko.cc"},
                                         Lookup{"EachSkeletonOnItsOwn",
                                                {"installed/pelko.cc"},
                                                "fixed/pelko.h",
                                                "prefix/bin/pelko++",
                                                "fixed/pelko.h"},
                                         Lookup{"CompiledInForAProgramFoundNowhere",
                                                {"installed/pelko.cc"},
                                                "fixed/pelko.cc",
                                                "pelko++",
                                                "fixed/pelko.cc"}),
                         [](const testing::TestParamInfo<Lookup>& info) {
                           return info.param.name;
                         });

}  // namespace
