// Naming and opening every file of a run, and what a run leaves behind.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/case_names.h"
#include "support/sandbox.h"

namespace {

// Every case builds on this grammar, because the tests check which files a run makes and how they
// are named. Only a successful run matters here, not what the grammar defines.
const std::string grammar = "%name calc\n%%\ns: 'a';\n";

// A sandbox with the grammar at the given path and two empty skeletons.
void prepare(const Sandbox& box, const std::string& grammar_path) {
  box.write(grammar_path, grammar);
  // The skeletons are empty so every output stays short. The tests name them with -S and -H or
  // through the environment.
  box.write("skel.c", "");
  box.write("skel.h", "");
}

const std::vector<std::string> skeletons = {"-S", "skel.c", "-H", "skel.h"};

// Appends -S skel.c -H skel.h after the caller's words. The vector is taken by value, so the row's
// own list is left unchanged. These options come after the grammar file, a position the option
// parser accepts.
std::vector<std::string> with_skeletons(std::vector<std::string> args) {
  args.insert(args.end(), skeletons.begin(), skeletons.end());
  return args;
}

// Only the names of the sandbox's files are compared, as a set, so neither the order nor the
// contents of the files affect the comparison.
std::set<std::string> names(const std::map<std::string, std::string>& files) {
  std::set<std::string> found;
  for (const auto& [name, content] : files) found.insert(name);
  return found;
}

// One row holds the command line and the names expected for the parser, the header and the report.
struct Naming {
  std::vector<std::string> args;  // the grammar file first; -d -v are added
  std::string parser;
  std::string header;
  std::string report;
};

class FileNaming : public testing::TestWithParam<Naming> {};

// Each row runs with -d and -v so that all three outputs are written. The sandbox must then hold
// exactly the inputs plus those three files, so a misnamed output or a leftover file makes the
// sets differ.
TEST_P(FileNaming, NamesEveryOutput) {
  const Naming& row = GetParam();
  Sandbox box;
  // The grammar is written where the row names it. "src/calc.y" puts it in src/, and the outputs
  // are then expected beside it.
  prepare(box, row.args.front());
  std::vector<std::string> args = row.args;
  args.insert(args.end(), {"-d", "-v"});
  RunResult run = box.pelko(with_skeletons(args));
  ASSERT_EQ(run.status, 0) << run.err;
  std::set<std::string> expected{row.args.front(), "skel.c",   "skel.h",
                                 row.parser,       row.header, row.report};
  EXPECT_EQ(names(box.files()), expected);
}

// Worked rows: "-o p.tab.c" drops .tab.c whole, giving p.h and p.out. "-o p.CPP" drops its suffix,
// but "-o Foo.Cpp" and "-o p.y" keep theirs, giving Foo.Cpp.h and p.y.h. ".c" kept as the whole
// name gives .c.h, while a grammar named ".y" gives .tab.c. "calc.yy" is not stripped. -o wins
// over -b and -y, and -b wins over -y.
INSTANTIATE_TEST_SUITE_P(
    Files, FileNaming,
    testing::Values(Naming{{"calc.y"}, "calc.tab.c", "calc.tab.h", "calc.out"},
                    Naming{{"src/calc.y"}, "src/calc.tab.c", "src/calc.tab.h", "src/calc.out"},
                    Naming{{"calc.yy"}, "calc.yy.tab.c", "calc.yy.tab.h", "calc.yy.out"},
                    Naming{{"calc.y", "-y"}, "y.tab.c", "y.tab.h", "y.out"},
                    Naming{{"calc.y", "-b", "out"}, "out.tab.c", "out.tab.h", "out.out"},
                    Naming{{"calc.y", "-o", "parser.cc"}, "parser.cc", "parser.h", "parser.out"},
                    Naming{{"calc.y", "-o", "p.tab.c"}, "p.tab.c", "p.h", "p.out"},
                    Naming{{"calc.y", "-o", "p.CPP"}, "p.CPP", "p.h", "p.out"},
                    Naming{{"calc.y", "-o", "p.y"}, "p.y", "p.y.h", "p.y.out"},
                    Naming{{"calc.y", "-h", "my.h"}, "calc.tab.c", "my.h", "calc.out"},
                    Naming{{"calc.y", "-o", "p.c", "-b", "x", "-y"}, "p.c", "p.h", "p.out"},
                    Naming{{"calc.y", "-o", "foo.tab.c"}, "foo.tab.c", "foo.h", "foo.out"},
                    Naming{{"calc.y", "-o", ".c"}, ".c", ".c.h", ".c.out"},
                    Naming{{"calc.y", "-o", ".tab.c"}, ".tab.c", ".tab.h", ".tab.out"},
                    Naming{{"calc.y", "-o", "Foo.Cpp"}, "Foo.Cpp", "Foo.Cpp.h", "Foo.Cpp.out"},
                    Naming{{"calc.y", "-y", "-b", "pre"}, "pre.tab.c", "pre.tab.h", "pre.out"},
                    Naming{{"y"}, "y.tab.c", "y.tab.h", "y.out"},
                    Naming{{".y"}, ".tab.c", ".tab.h", ".out"}),
    named_by(&Naming::args));

// -h alone names a header but does not ask for one. Without -d only calc.tab.c is added, and
// without -v no report is written.
TEST(FileNaming, HeaderOnlyWithDefines) {
  Sandbox box;
  prepare(box, "calc.y");
  RunResult run = box.pelko(with_skeletons({"calc.y", "-h", "my.h"}));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(names(box.files()),
            (std::set<std::string>{"calc.y", "skel.c", "skel.h", "calc.tab.c"}));
}

TEST(FileNaming, SkeletonsFromEnvironmentUnlessGivenOnTheCommandLine) {
  Sandbox box;
  prepare(box, "calc.y");
  Environment env{{"PELKO_SIMPLE", "skel.c"}, {"PELKO_SIMPLE_H", "skel.h"}};
  EXPECT_EQ(box.pelko({"calc.y"}, env).status, 0);
  // -S on the command line is taken over PELKO_SIMPLE, so the missing other.c ends the run with
  // status 2.
  RunResult run = box.pelko({"calc.y", "-S", "other.c"}, env);
  EXPECT_EQ(run.err, "pelko++: other.c: No such file or directory\n");
  EXPECT_EQ(run.status, 2);
  // This environment holds only PELKO_SIMPLE_H. The header skeleton is still opened from it
  // although -d is not given, and its absence is reported.
  run = box.pelko({"calc.y", "-S", "skel.c"}, {{"PELKO_SIMPLE_H", "none.h"}});
  EXPECT_EQ(run.err, "pelko++: none.h: No such file or directory\n");
}

// Failures to open, create or write a file, in the order the run meets them. None of
// them leaves a temporary file, and none of them writes a parser or header file.
struct Failure {
  // name labels the case in the test's name, and made stays empty unless a row expects the run to
  // leave a file.
  std::string name;
  std::vector<std::string> args;
  std::string err;
  std::set<std::string> made = {};  // files the run leaves besides the inputs
};

class FileFailure : public testing::TestWithParam<Failure> {};

TEST_P(FileFailure, ReportsAndExitsWithTwo) {
  const Failure& row = GetParam();
  Sandbox box;
  prepare(box, "calc.y");
  // Writing a file inside each creates directories named taken and taken.out. Any attempt to write
  // a file under either name then fails with Is a directory.
  box.write("taken/placeholder", "");
  box.write("taken.out/placeholder", "");
  // The snapshot is taken before the run, so made below holds only what the run itself adds.
  std::set<std::string> inputs = names(box.files());

  RunResult run = box.pelko(row.args);

  EXPECT_EQ(run.err, row.err);
  EXPECT_EQ(run.status, 2);
  // No failure, wherever it happens, may leave a temporary file behind.
  EXPECT_TRUE(box.leftover_temporaries().empty());
  std::set<std::string> made;
  for (const std::string& name : names(box.files()))
    if (!inputs.count(name)) made.insert(name);
  EXPECT_EQ(made, row.made);
}

// MissingGrammar is reported before the missing skeleton none.c. With -v and a missing skeleton,
// no report is left. /dev/full opens but fails on write, and the error names that path. Every row
// expects status 2 and, by its empty made, no new file in the sandbox.
INSTANTIATE_TEST_SUITE_P(
    Files, FileFailure,
    testing::Values(Failure{"MissingGrammar",
                            {"nope.y", "-S", "none.c"},
                            "pelko++: nope.y: No such file or directory\n"},
                    Failure{"MissingSkeletonBeforeReport",
                            {"calc.y", "-v", "-S", "none.c", "-H", "skel.h"},
                            "pelko++: none.c: No such file or directory\n"},
                    Failure{"MissingHeaderSkeletonWithoutDefines",
                            {"calc.y", "-S", "skel.c", "-H", "none.h"},
                            "pelko++: none.h: No such file or directory\n"},
                    Failure{"UnwritableReport",
                            {"calc.y", "-v", "-S", "skel.c", "-H", "skel.h", "-b", "taken"},
                            "pelko++: taken.out: Is a directory\n"},
                    Failure{"UncreatableParser",
                            {"calc.y", "-S", "skel.c", "-H", "skel.h", "-o", "taken"},
                            "pelko++: taken: Is a directory\n"},
                    // the parser file is put in place only beside its header
                    Failure{"UncreatableHeaderLeavesNoParser",
                            {"calc.y", "-d", "-S", "skel.c", "-H", "skel.h", "-h", "taken"},
                            "pelko++: taken: Is a directory\n"},
                    Failure{"FullDiskForParser",
                            {"calc.y", "-S", "skel.c", "-H", "skel.h", "-o", "/dev/full"},
                            "pelko++: /dev/full: No space left on device\n"},
                    Failure{"FullDiskForHeader",
                            {"calc.y", "-d", "-S", "skel.c", "-H", "skel.h", "-h", "/dev/full"},
                            "pelko++: /dev/full: No space left on device\n"}),
    [](const testing::TestParamInfo<Failure>& info) { return info.param.name; });

TEST(FileOutput, SuccessLeavesOnlyTheGuardedFiles) {
  Sandbox box;
  prepare(box, "calc.y");
  // The grammar is rewritten without its %name line before the run.
  box.write("calc.y", "%%\ns: 'a';\n");
  RunResult run = box.pelko(with_skeletons({"calc.y", "-d", "-l"}));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(box.leftover_temporaries().empty());
  // rfind from position 0 equals 0 only when the text starts with the string. Even with -l, the
  // parser opens with the guard's #define and the header is wrapped in #ifndef and #endif.
  EXPECT_EQ(box.read("calc.tab.c").rfind("#define YY_parse_h_included\n", 0), 0u);
  std::string header = box.read("calc.tab.h");
  EXPECT_EQ(header.rfind("#ifndef YY_parse_h_included\n#define YY_parse_h_included\n", 0), 0u);
  EXPECT_TRUE(header.ends_with("#endif\n"));
}

// The #line directives that name the final files themselves double their backslashes.
TEST(FileOutput, FinalFileNamesInLineDirectives) {
  Sandbox box;
  prepare(box, "calc.y");
  box.write("skel.c", "[P1]\n$");
  box.write("skel.h", "[H1]\n$");
  // On POSIX a backslash is an ordinary byte of a file name, so a\p.c and a\p.h are single files
  // in the sandbox's top folder.
  RunResult run =
      box.pelko({"calc.y", "-d", "-S", "skel.c", "-H", "skel.h", "-o", "a\\p.c", "-h", "a\\p.h"});
  ASSERT_EQ(run.status, 0) << run.err;
  // The literal holds the text a\\p.c: the name's one backslash written twice inside the
  // directive's quotes.
  EXPECT_NE(box.read("a\\p.c").find("\n#line 14 \"a\\\\p.c\"\n"), std::string::npos);
  EXPECT_NE(box.read("a\\p.h").find("\n#line 9 \"a\\\\p.h\"\n"), std::string::npos);
}

}  // namespace
