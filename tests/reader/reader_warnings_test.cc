// Warnings and notices of the grammar reader, and the one error that lets the run go
// on: exact standard error and exit status, through the command line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/case_names.h"
#include "support/marker_skeletons.h"
#include "support/sandbox.h"

namespace {

// Expected notice for a grammar with no %name, where line is the line the reader prints it at. For
// example, default_name(4) gives test.y:4 parser name defined to default :"parse" and a newline.
// Unlike warning(), there is no colon after the line number.
std::string default_name(int line) {
  return "test.y:" + std::to_string(line) + " parser name defined to default :\"parse\"\n";
}

// The prefix already ends in two spaces, and the type-clash and declared-type texts below start
// with a space of their own. So warning(6, " type clash ...") reads test.y:6: warning: followed by
// three spaces in all before the text.
std::string warning(int line, const std::string& text) {
  return "test.y:" + std::to_string(line) + ":  warning: " + text + "\n";
}

// One case: the grammar fed to the reader, the whole standard error it must print in order, and
// the exit status it must end with.
struct Diagnosed {
  std::string grammar;
  std::string err;
  int status;
};

class ReaderDiagnostics : public testing::TestWithParam<Diagnosed> {};

// Each case runs in a fresh sandbox, so no file from another case is seen. Standard error is
// compared as one string, so the order, the count and the line number of every diagnostic all
// matter. test.tab.c must exist exactly when the status is 0, and no temporary file may be left
// either way.
TEST_P(ReaderDiagnostics, AreReportedExactly) {
  Sandbox box;
  RunResult run = run_grammar(box, GetParam().grammar);
  EXPECT_EQ(run.err, GetParam().err);
  EXPECT_EQ(run.status, GetParam().status);
  EXPECT_EQ(box.exists("test.tab.c"), GetParam().status == 0);
  EXPECT_TRUE(box.leftover_temporaries().empty());
}

const std::string kUnion = "%union { int i; }\n";  // gives the notice on line 1

INSTANTIATE_TEST_SUITE_P(
    Warnings, ReaderDiagnostics,
    testing::Values(
        // the line is that of the token after the rule
        Diagnosed{kUnion + "%type <x> a\n%token b\n%%\na: b\n;\n",
                  default_name(1) + warning(6, " type clash ('x' '') on default action"), 0},
        Diagnosed{kUnion + "%type <x> a\n%token <y> b\n%%\na: b;\n",
                  default_name(1) + warning(5, " type clash ('x' 'y') on default action"), 0},
        Diagnosed{"%token <x> b\n%%\na: b;\n",
                  warning(3, " type clash ('' 'x') on default action") + default_name(4), 0},
        Diagnosed{kUnion + "%type <x> a\n%token <x> b\n%%\na: b;\n", default_name(1), 0},
        Diagnosed{"%token <> b\n%%\na: b;\n",
                  warning(3, " type clash ('' '') on default action") + default_name(4), 0},
        // an action anywhere in the rule, even mid-rule, silences the checks
        Diagnosed{"%type <x> a\n%token b\n%%\na: b {} b;\n", default_name(5), 0},
        Diagnosed{"%type <x> a\n%%\na: ;\n",
                  warning(3, "empty rule for typed nonterminal, and no action") + default_name(4),
                  0},
        Diagnosed{"%type <x> a\n%%\na: {} ;\n", default_name(4), 0},
        Diagnosed{"%type <x> a\n%token b\n%%\na: %prec b\n;",
                  warning(5, "empty rule for typed nonterminal, and no action") + default_name(5),
                  0},
        Diagnosed{kUnion + "%%\na: b b {$$ = $1 + $2 + $0; @1;};\n%token b\n%%\n",
                  default_name(1) + warning(3, " $$ of 'a' has no declared type.") +
                      warning(3, " $1 of 'a' has no declared type.") +
                      warning(3, " $2 of 'a' has no declared type.") +
                      warning(3, " $0 of 'a' has no declared type."),
                  0},
        // without %union, untyped references are fine
        Diagnosed{"%%\na: b {$$ = $1;} ;\n%token b\n%%\n", default_name(4), 0}),
    named_by(&Diagnosed::err));

INSTANTIATE_TEST_SUITE_P(
    Notices, ReaderDiagnostics,
    testing::Values(
        // once, at the end of the rules section
        Diagnosed{"%token a\n%%\ns: a;\n\n", default_name(5), 0},
        Diagnosed{"%token a\n%%\ns: a;\n%%\nuser code\n", default_name(4), 0},
        Diagnosed{"%define A 1\n%define B 2\n%%\ns:;\n", default_name(1), 0},
        Diagnosed{"%name calc\n%union{int i;}\n%define A\n%%\ns:;\n", "", 0},
        Diagnosed{"%name " + std::string(64, 'n') + "\n%%\ns:;\n", "", 0},
        Diagnosed{"%name\n" + std::string(70, 'n') + "%%\ns:;\n",
                  "test.y:2 name too long, truncated to :\"" + std::string(64, 'n') + "\"\n", 0},
        Diagnosed{"%define " + std::string(65, 'w') + " x\n%%\ns:;\n",
                  "test.y:1 name too long, truncated to :\"" + std::string(64, 'w') + "\"\n" +
                      default_name(1),
                  0}),
    named_by(&Diagnosed::err));

// Each undefined symbol is named once although b is used twice, and d, met only in %type, is
// reported as well. These lines carry no file or line prefix. Status 1 means the test expects no
// test.tab.c.
INSTANTIATE_TEST_SUITE_P(
    UndefinedSymbols, ReaderDiagnostics,
    testing::Values(
        Diagnosed{"%%\ns: b c b;\n%type <t> d\n%%\n",
                  default_name(4) + "symbol b used, not defined as token, and no rules for it\n"
                                    "symbol c used, not defined as token, and no rules for it\n"
                                    "symbol d used, not defined as token, and no rules for it\n"
                                    // the later stages run on and remove them
                                    "test.y contains 4 useless nonterminals and 1 useless rule.\n"
                                    "\"test.y\", line 4: Start symbol s does not derive any "
                                    "sentence.\n",
                  1},
        // a %start symbol without rules
        Diagnosed{"%start x\n%%\ns: ;\n",
                  default_name(4) + "symbol x used, not defined as token, and no rules for it\n"
                                    "test.y contains 2 useless nonterminals and 1 useless rule.\n"
                                    "\"test.y\", line 4: Start symbol x does not derive any "
                                    "sentence.\n",
                  1}),
    named_by(&Diagnosed::err));

TEST(ReaderDiagnostics, SemanticParserNoticeOnce) {
  const std::string notice =
      "%semantic_parser no more supported in this version of pelko !!! \n errors will be done ! "
      "use classic pelko, use simple parser, or addapt this version to semantic parser\n";
  Sandbox box;
  box.write("hai.skel", "[S]\n");
  RunResult run = run_grammar(box, "%semantic_parser\n%semantic_parser\n%%\ns: ;\n", {},
                              {{"PELKO_HAIRY", "hai.skel"}});
  EXPECT_EQ(run.err, notice + default_name(5));
  EXPECT_EQ(run.status, 0);
}

}  // namespace
