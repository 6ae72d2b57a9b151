// %semantic_parser: guards copied into the .guc file, the semantic action function, and
// the errors of guard clauses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/case_names.h"
#include "support/marker_skeletons.h"
#include "support/sandbox.h"

namespace {

// Environment that points the run at the skeleton file that run_semantic writes into the sandbox.
const Environment kHairy = {{"PELKO_HAIRY", "hai.skel"}};

// Fixed text that opens test.guc, ending at the switch's opening brace. Each guard then adds its
// own case, and the file closes the switch and then the function.
const std::string kGuardHead =
    "\n#include \"test.sth\"\nextern int yyerror;\nextern int yycost;\nextern char * yymsg;\n"
    "extern YYSTYPE yyval;\n\nyyguard(n, yyvsp, yylsp)\nregister int n;\n"
    "register YYSTYPE *yyvsp;\nregister YYLTYPE *yylsp;\n{\n  yyerror = 0;\n"
    "yycost = 0;\n  yymsg = 0;\nswitch (n)\n    {";

RunResult run_semantic(const Sandbox& box, const std::string& rules) {
  box.write("hai.skel", "[S]\n");
  return run_grammar(box, "%semantic_parser\n%token A\n%%\n" + rules, {}, kHairy);
}

// Three guard forms: one ended by ';', one in braces where the '}' inside a comment and inside a
// string do not close it, and one with nested braces. Each becomes case N for rule N under a #line
// of its source line. In each, $n turns into yyvsp[n] and @n into yylsp[n].
TEST(SemanticParser, GuardsGoToTheGuardFile) {
  Sandbox box;
  RunResult run = run_semantic(box,
                               "s: A %guard $1 > 0; {x}\n"
                               " | A A %guard {$2 > @1 /* } */ \"}\"} ={y}\n"
                               " | A A A %guard { {$0} } =z\n;\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(
      box.read("test.guc"),
      kGuardHead + "\ncase 1:\n#line 4 \"test.y\"\n{ yyvsp[1] > 0;\n    break;}" +
          "\ncase 2:\n#line 5 \"test.y\"\n{ {yyvsp[2] > yylsp[1] /* } */ \"}\"};\n    break;}" +
          "\ncase 3:\n#line 6 \"test.y\"\n{ { {yyvsp[0]} };\n    break;}" + "\n    }\n}\n");
  // the guard's stack offset is 0; the .sth file takes the empty attributes stream
  EXPECT_EQ(box.read("test.sth"), "");
  // the "z" after "=" is dropped: the rule after it is read as usual
  EXPECT_EQ(run.err.find("z"), std::string::npos);
}

std::string fatal(int line, const std::string& message) {
  return "\"test.y\", line " + std::to_string(line) + ": " + message + "\n";
}

struct GuardError {
  std::string rules;
  std::string message;
};

class GuardErrors : public testing::TestWithParam<GuardError> {};

// The notice comes first, then exactly one fatal line. A fatal error leaves status 1, no
// test.tab.c and no temporary file.
TEST_P(GuardErrors, AreFatal) {
  Sandbox box;
  RunResult run = run_semantic(box, GetParam().rules);
  const std::string notice =
      "%semantic_parser no more supported in this version of pelko !!! \n errors will be done ! "
      "use classic pelko, use simple parser, or addapt this version to semantic parser\n";
  EXPECT_EQ(run.err, notice + GetParam().message);
  EXPECT_EQ(run.status, 1);
  EXPECT_FALSE(box.exists("test.tab.c"));
  EXPECT_TRUE(box.leftover_temporaries().empty());
}

// With a single symbol before the guard, $2 is rejected here, while $1 is accepted in the first
// case.
INSTANTIATE_TEST_SUITE_P(
    Reader, GuardErrors,
    testing::Values(GuardError{"s: A %guard $1 > 0\n", fatal(5, "unterminated %guard clause")},
                    GuardError{"s: A %guard { x\n", fatal(5, "unterminated %guard clause")},
                    GuardError{"s: A %guard x } ;", fatal(4, "unmatched right brace ('}')")},
                    GuardError{"s: A %guard @$;", fatal(4, "@$ is invalid")},
                    GuardError{"s: A %guard \"x\n\";", fatal(4, "unterminated string")},
                    GuardError{"s: A %guard /* x", fatal(4, "unterminated comment")},
                    GuardError{"s: A %guard $2;", fatal(4, "invalid $ value")}),
    named_by(&GuardError::message));

}  // namespace
