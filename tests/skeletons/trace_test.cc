// Traces of the parse on the standard error stream: with -t or %define DEBUG, and only
// while the debug switch is set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skeletons/build.h"

namespace {

// Input "bax c" meets this grammar with 'x' and ' ', which are not tokens, so the parse reports
// one syntax error and recovers through the rule s: error 'c'.
const char* const kRules = R"(%%
s: s 'a' | 'b' | error 'c' ;
%%
)";

// The C lexer and error function stand after the rules, where a name prefix (-p) renames
// them too.
const char* const kCFunctions = R"(#include <stdio.h>
static const char *text = "bax c";
int yylex(void) { return *text ? *text++ : 0; }
void yyerror(const char *message) { fprintf(stderr, "yyerror: %s\n", message); }
)";

// One build configuration: the grammar, the generator's arguments, an optional separate main, the
// compile command and what the run must print.
struct Traced {
  std::string name;
  std::string grammar;             // written to s.y
  std::vector<std::string> pelko;  // arguments before s.y
  std::string main_file;           // written to main.c or main.cc when not empty
  std::vector<std::string> compiler;
  // Whether standard error must hold the full trace or only the single yyerror line.
  bool traces;
  int rule_line;  // the grammar line of the rules
};

// Lets googletest show a row by its name instead of dumping the struct's bytes.
void PrintTo(const Traced& row, std::ostream* out) {
  *out << row.name;
}

// Builds the trace expected on standard error, with the yyerror line interleaved because both
// write to the same stream.
std::string trace(int rule_line) {
  // All three reductions use this tag because the three alternatives of s stand on one grammar
  // line.
  const std::string line = "(line " + std::to_string(rule_line) + ")";
  // 'x' (120) triggers the error in state 3, so state 3 is popped and error is shifted. Recovery
  // then discards 'x', which stays the lookahead and so gets no second "next token" line. It also
  // discards ' ' (32), and only 'c' is finally shifted.
  return "parse: entering state 0\n"
         "parse: next token is 'b' (98)\n"
         "parse: shifting 'b'\n"
         "parse: entering state 2\n"
         "parse: reducing by rule 2 " +
         line +
         ": s -> 'b'\n"
         "parse: entering state 3\n"
         "parse: next token is 'a' (97)\n"
         "parse: shifting 'a'\n"
         "parse: entering state 5\n"
         "parse: reducing by rule 1 " +
         line +
         ": s -> s 'a'\n"
         "parse: entering state 3\n"
         "parse: next token is invalid token (120)\n"
         "parse: syntax error on invalid token in state 3\n"
         "yyerror: syntax error\n"
         "parse: popping state 3\n"
         "parse: shifting error\n"
         "parse: entering state 1\n"
         "parse: syntax error on invalid token in state 1\n"
         "parse: discarding invalid token\n"
         "parse: popping state 1\n"
         "parse: shifting error\n"
         "parse: entering state 1\n"
         "parse: next token is invalid token (32)\n"
         "parse: syntax error on invalid token in state 1\n"
         "parse: discarding invalid token\n"
         "parse: popping state 1\n"
         "parse: shifting error\n"
         "parse: entering state 1\n"
         "parse: next token is 'c' (99)\n"
         "parse: shifting 'c'\n"
         "parse: entering state 4\n"
         "parse: reducing by rule 3 " +
         line +
         ": s -> error 'c'\n"
         "parse: entering state 3\n"
         "parse: next token is end of input (0)\n"
         "parse: shifting end of input\n"
         "parse: entering state 6\n"
         "parse: shifting end of input\n"
         "parse: entering state 7\n"
         "parse: accepted\n";
}

class Trace : public testing::TestWithParam<Traced> {};

TEST_P(Trace, OnlyWhenAskedFor) {
  const Traced& row = GetParam();
  Sandbox box;
  box.write("s.y", row.grammar);
  std::vector<std::string> args = row.pelko;
  args.push_back("s.y");
  // Only CNamePrefix supplies its own main. The file's extension follows the compiler's first
  // word, so gcc is given main.c.
  if (!row.main_file.empty())
    box.write(row.compiler.front() == "gcc" ? "main.c" : "main.cc", row.main_file);
  ASSERT_TRUE(builds(box, args, row.compiler));
  // The lexer reads a fixed string, so the program takes no input.
  RunResult run = box.run({"./s"});
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, row.traces ? trace(row.rule_line) : "yyerror: syntax error\n");
  // Status 0 because the recovery rule lets the parse accept after the error.
  EXPECT_EQ(run.status, 0);
}

// CNamePrefix checks that -p calc renames the debug switch to calcdebug, with -d writing the
// header main.c needs. CSwitchOff and CWithoutDebug show that setting the switch alone, or -t
// alone, traces nothing. CxxClass enables tracing with %define DEBUG instead of -t.
INSTANTIATE_TEST_SUITE_P(
    All, Trace,
    testing::Values(
        Traced{"C",
               kRules + std::string(kCFunctions) +
                   "int main(void) { yydebug = 1; return yyparse(); }\n",
               {"-t"},
               "",
               kC + std::vector<std::string>{"s.tab.c", "-o", "s"},
               true,
               2},
        Traced{"CNamePrefix",
               kRules + std::string(kCFunctions),
               {"-t", "-d", "-p", "calc"},
               "#include \"s.tab.h\"\nint main(void) { calcdebug = 1; return calcparse(); }\n",
               kC + std::vector<std::string>{"s.tab.c", "main.c", "-o", "s"},
               true,
               2},
        Traced{"CSwitchOff",
               kRules + std::string(kCFunctions) +
                   "int main(void) { yydebug = 0; return yyparse(); }\n",
               {"-t"},
               "",
               kC + std::vector<std::string>{"s.tab.c", "-o", "s"},
               false,
               2},
        Traced{"CWithoutDebug",
               kRules + std::string(kCFunctions) +
                   "int main(void) { yydebug = 1; return yyparse(); }\n",
               {},
               "",
               kC + std::vector<std::string>{"s.tab.c", "-o", "s"},
               false,
               2},
        Traced{"CxxClass",
               std::string("%define DEBUG 1\n"
                           "%define MEMBERS const char *text = \"bax c\";\n"
                           "%define LEX_BODY { return *text ? *text++ : 0; }\n"
                           "%define ERROR_BODY { fprintf(stderr, \"yyerror: %s\\n\", "
                           "yymessage); }\n") +
                   kRules + "int main() { parse p; p.yydebug = 1; return p.yyparse(); }\n",
               {"-o", "s.cc"},
               "",
               kCxx + std::vector<std::string>{"s.cc", "-o", "s"},
               true,
               6}),
    [](const testing::TestParamInfo<Traced>& info) { return info.param.name; });

}  // namespace
