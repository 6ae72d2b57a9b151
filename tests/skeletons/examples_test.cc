// Every program under examples/ is generated, compiled without warnings and run on its
// input, with its output checked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skeletons/build.h"

namespace {

// One run of an example program: what it reads on standard input, the exact standard output and
// the exit status it must end with.
struct Session {
  std::string input;  // standard input; "@input.txt" stands for the example's input file
  std::string out;
  int status;
};

// One program under examples/, with what it takes to generate, build and run it. Every session
// runs the same built program.
struct Example {
  std::string dir;                              // folder under examples/
  std::vector<std::string> files;               // copied into the sandbox
  // Each inner list goes to generate, which puts the skeleton options in front, so an entry holds
  // only the options and the grammar.
  std::vector<std::vector<std::string>> pelko;  // one pelko++ run per grammar
  // Lists only the compiler, flags and sources. The test appends the sanitizer options and -o
  // example.
  std::vector<std::string> compiler;            // builds the program "example"
  std::vector<Session> runs;
};

void PrintTo(const Example& example, std::ostream* out) {
  *out << example.dir;
}

class Examples : public testing::TestWithParam<Example> {};

// A failed pelko++ run or build stops the test. Each session checks its output, an empty standard
// error and its status on its own, so one wrong session does not hide the others.
TEST_P(Examples, BuildAndRun) {
  const Example& example = GetParam();
  Sandbox box;
  for (const std::string& file : example.files)
    box.write(file, read_source("examples/" + example.dir + "/" + file));
  for (const auto& args : example.pelko) {
    RunResult run = generate(box, args);
    ASSERT_EQ(run.status, 0) << run.err;
  }
  ASSERT_TRUE(
      builds(box, {}, example.compiler + kSanitize + std::vector<std::string>{"-o", "example"}));
  for (const Session& expected : example.runs) {
    // "@input.txt" is read from the copy in the sandbox, so an example whose sessions use it must
    // list input.txt among its files.
    std::string input = expected.input == "@input.txt" ? box.read("input.txt") : expected.input;
    RunResult run = box.run({"./example"}, {}, input);
    EXPECT_EQ(run.out, expected.out) << "input: " << input;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, expected.status);
  }
}

// The C examples use parser files named name.tab.c, pelko++'s default output names. calc and
// two-parsers ask for headers with -d. In calc, the "(1" session expects exit status 1, while "1
// +" expects 0.
INSTANTIATE_TEST_SUITE_P(
    All, Examples,
    testing::Values(
        Example{"calc",
                {"calc.y", "lexer.c", "input.txt"},
                {{"-d", "calc.y"}},
                kC + std::vector<std::string>{"calc.tab.c", "lexer.c"},
                {{"@input.txt", "7\n9\n2.5\n-1.5\nerror: syntax error\n2\n4\n", 0},
                 {"1 +\n", "error: syntax error\n", 0},
                 {"(1", "error: syntax error\n", 1}}},
        Example{"calc-class",
                {"calc.y", "input.txt"},
                {{"-o", "calc.cc", "calc.y"}},
                kCxx + std::vector<std::string>{"calc.cc"},
                {{"@input.txt", "7\n2.5\n-1.5\nerror: syntax error\n5\n5\n", 0}}},
        Example{"two-parsers",
                {"config.y", "expr.y", "main.cc", "input.txt"},
                {{"-d", "-o", "config.cc", "config.y"}, {"-d", "-o", "expr.cc", "expr.y"}},
                kCxx + std::vector<std::string>{"main.cc", "config.cc", "expr.cc"},
                {{"@input.txt",
                  "width = 20\n"
                  "height = 14\n"
                  "depth: division by zero\n"
                  "settings: syntax error\n"
                  "area: syntax error, unexpected end of input, expecting NUMBER or '('\n"
                  "count = 4\n",
                  0}}},
        Example{"pure-locations",
                {"check.y", "input.txt"},
                {{"check.y"}},
                kC + std::vector<std::string>{"check.tab.c"},
                {{"@input.txt",
                  "9\n"
                  "3:10: syntax error\n"
                  "4:7: y is not set\n"
                  "0\n"
                  "5:5-6:6: parentheses over several lines\n"
                  "7\n"
                  "8:9: syntax error\n"
                  "9:7: syntax error\n"
                  "11:1: syntax error\n"
                  "exit 1\n",
                  0}}},
        Example{"json",
                {"json.y", "input.txt"},
                {{"-o", "json.cc", "json.y"}},
                kCxx + std::vector<std::string>{"json.cc"},
                {{"@input.txt",
                  "{\n"
                  "  \"empty\": [\n"
                  "    [],\n"
                  "    {}\n"
                  "  ],\n"
                  "  \"name\": \"pelko++\",\n"
                  "  \"options\": {\n"
                  "    \"defines\": true,\n"
                  "    \"prefix\": null,\n"
                  "    \"verbose\": false\n"
                  "  },\n"
                  "  \"quote\": \"say \\\"hi\\\"\",\n"
                  "  \"stages\": [\n"
                  "    \"reader\",\n"
                  "    \"analysis\",\n"
                  "    \"output\"\n"
                  "  ],\n"
                  "  \"version\": 1.21\n"
                  "}\n",
                  0},
                 {"{\"a\": [1, 2,, 3]}", "line 1: syntax error, unexpected ','\n", 1},
                 {"{\"a\": [1, 2\n}",
                  "line 2: syntax error, unexpected '}', expecting ']' or ','\n", 1},
                 {"[true, nope]", "line 1: syntax error, unexpected invalid token\n", 1}}}),
    [](const testing::TestParamInfo<Example>& info) {
      // gtest allows only letters, digits and underscores in parameter names, so each '-' of the
      // folder becomes '_': "two-parsers" is named two_parsers.
      std::string name;
      for (char c : info.param.dir) name += c == '-' ? '_' : c;
      return name;
    });

}  // namespace
