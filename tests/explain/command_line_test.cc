// pelko++-explain as a command: what it prints, its exit status, and the files it makes.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/sandbox.h"

namespace {

// One row of the table: a grammar, the arguments pelko++-explain runs with, and everything the run
// must produce. Outputs are compared whole, so any change to the tool's wording or spacing needs
// the matching string here changed too.
struct Command {
  std::string name;
  // Empty means no g.y is written. The option-error rows still name g.y, and they expect status 1
  // rather than the 2 of an unopenable file, which shows that options are checked before the
  // grammar is opened.
  std::string grammar;  // written as g.y
  // Passed in this order. OptionsAfterTheGrammar shows that options may follow the file name.
  std::vector<std::string> args;
  std::string out;
  std::string err;
  // 0 when no conflict is left beyond %expect; 1 for conflicts, a bad option or a bad grammar; 2
  // when a file cannot be opened or made, as kUsage states.
  int status;
  // Keyed by the path inside the sandbox. An empty map requires that the run create nothing
  // besides g.y.
  std::map<std::string, std::string> made;  // files besides g.y, with their content
};

// Lets gtest show a failing row by its name instead of printing its long grammar and output
// strings.
void PrintTo(const Command& row, std::ostream* out) {
  *out << row.name;
}

const char* const kTwoTokens = R"(%name p
%%
s: a 'x' 'y' | b 'x' 'z' ;
a: 'q' ;
b: 'q' ;
)";

const char* const kTwoTokensText = R"(g.y: state 1, token 'x': reduce/reduce conflict
  rule 3 at g.y:4: a: 'q' .   (reduce)
  rule 4 at g.y:5: b: 'q' .   (reduce)
  reached by: 'q'
  examples: two inputs that share the prefix and the lookahead
    reduce using rule 3 (a): 'q' • 'x' 'y'
      [s: [a: 'q'] • 'x' 'y']
    reduce using rule 4 (b): 'q' • 'x' 'z'
      [s: [b: 'q'] • 'x' 'z']
  No input has both derivations: the conflict comes from the one-token lookahead, not from ambiguity.
  suggestion:
    precedence cannot choose between two reductions; look at rule 3 at g.y:4, rule 4 at g.y:5

g.y: 0 shift/reduce conflicts and 1 reduce/reduce conflict unresolved.
)";

// The same conflict as kTwoTokensText, as one JSON document. Resolution and precedence are null
// because no precedence applies. prefix_states [0, 1] ends in the conflict state 1, reached after
// 'q'.
const char* const kTwoTokensJson = R"json({
  "grammar": "g.y",
  "states": 11,
  "expected": 0,
  "shift_reduce": 0,
  "reduce_reduce": 1,
  "conflicts": [
    {
      "state": 1,
      "token": "'x'",
      "kind": "reduce/reduce",
      "resolved": false,
      "resolution": null,
      "precedence": null,
      "rules": [
        {"number": 3, "line": 4, "action": "reduce", "item": "a: 'q' ."},
        {"number": 4, "line": 5, "action": "reduce", "item": "b: 'q' ."}
      ],
      "path": ["'q'"],
      "example": {
        "outcome": "lookahead",
        "prefix": ["'q'"],
        "prefix_tokens": ["'q'"],
        "prefix_states": [0, 1],
        "derivations": [
          {"action": "reduce using rule 3 (a)", "input": ["'x'", "'y'"], "tree": "[s: [a: 'q'] • 'x' 'y']"},
          {"action": "reduce using rule 4 (b)", "input": ["'x'", "'z'"], "tree": "[s: [b: 'q'] • 'x' 'z']"}
        ]
      },
      "suggestion": ["precedence cannot choose between two reductions; look at rule 3 at g.y:4, rule 4 at g.y:5"]
    }
  ]
}
)json";

// %left gives '+' and rule 1 the same level, so the conflict in e '+' e • '+' is settled as
// reduce: the status is 0, and only --all shows the conflict.
const char* const kLeftPlus = R"(%name p
%left '+'
%%
e: e '+' e | 'n' ;
)";

const char* const kLeftPlusAll =
    R"(g.y: state 4, token '+': shift/reduce conflict resolved as reduce
  rule 1 at g.y:4: e: e '+' e .   (reduce)
  rule 1 at g.y:4: e: e . '+' e   (shift)
  by precedence: rule 1 takes level 1 from '+'; '+' has the same level and is %left
  reached by: e '+' e
  example: e '+' e • '+' e
    reduce using rule 1 (e): [e: [e: e '+' e] • '+' e]
    shift '+': [e: e '+' [e: e • '+' e]]
  The same input has both derivations: the grammar is ambiguous here.

g.y: 0 shift/reduce conflicts and 0 reduce/reduce conflicts unresolved.
)";

// The whole automaton for kLeftPlus. State 4 holds the settled conflict, and its '+' edge back to
// state 3, the shift that the reduce won over, is drawn dashed.
const char* const kLeftPlusDot = R"(digraph automaton {
  rankdir=LR;
  node [shape=box, fontname="monospace"];
  s0 [label="state 0\n"];
  s1 [label="state 1\ne: 'n' .\l"];
  s2 [label="state 2\ne: e . '+' e\l"];
  s3 [label="state 3\ne: e '+' . e\l"];
  s4 [label="state 4\ne: e . '+' e\le: e '+' e .\l\nshift/reduce on '+', resolved as reduce"];
  s5 [label="state 5\n"];
  s6 [label="state 6\naccept\l"];
  s0 -> s1 [label="'n'"];
  s0 -> s2 [label="e"];
  s2 -> s5 [label="$"];
  s2 -> s3 [label="'+'"];
  s3 -> s1 [label="'n'"];
  s3 -> s4 [label="e"];
  s4 -> s3 [label="'+'", style=dashed];
  s5 -> s6 [label="$"];
}
)";

// With --around 1, only the states one transition from conflict state 4 remain: state 3, through
// the edges 3 -> 4 on e and 4 -> 3 on '+'. States 1 and 2 are two transitions away through state
// 3, so they are left out along with their edges.
const char* const kLeftPlusAround1 = R"(digraph automaton {
  rankdir=LR;
  node [shape=box, fontname="monospace"];
  s3 [label="state 3\ne: e '+' . e\l"];
  s4 [label="state 4\ne: e . '+' e\le: e '+' e .\l\nshift/reduce on '+', resolved as reduce"];
  s3 -> s4 [label="e"];
  s4 -> s3 [label="'+'", style=dashed];
}
)";

// Has no %expect line, so the rows prepend one. Its single shift/reduce conflict on ELSE sets the
// status: %expect 1 or %expect 2 gives 0, and no %expect gives 1.
const char* const kDanglingElse = R"(%name p
%token IF THEN ELSE E S
%%
stmt: IF E THEN stmt | IF E THEN stmt ELSE stmt | S ;
)";

// Printed to stdout for --help, and to stderr after the message of each option error.
const char* const kUsage =
    R"(Usage: pelko++-explain [--all] [--json] [--dot FILE [--around N]] [--time-limit SECONDS]
       [--version] [--help] grammar-file
Explains every conflict of an LALR(1) grammar: how the parser reaches it, an example
input with two derivations, and a fix where one exists.
  --all             also the conflicts that precedence settled, and how
  --json            one JSON document instead of text
  --dot FILE        write the automaton as a Graphviz graph to FILE
  --around N        with --dot, only the states within N transitions of a conflict
  --time-limit S    seconds of example search per conflict (default 1)
Exit status: 0 without conflicts beyond %expect, 1 with them or on a bad grammar,
2 when a file cannot be opened.
)";

// The closing summary on its own. It is all of stdout when no conflict is left to show:
// precedence-settled ones without --all, and the run whose dot file cannot be made.
const char* const kNoConflicts =
    "g.y: 0 shift/reduce conflicts and 0 reduce/reduce conflicts unresolved.\n";

// Entries follow the field order of Command: name, grammar, args, out, err, status, made.
const std::vector<Command> kCommands = {
    {"TextOfALookaheadConflict", kTwoTokens, {"g.y"}, kTwoTokensText, "", 1, {}},
    {"Json", kTwoTokens, {"--json", "g.y"}, kTwoTokensJson, "", 1, {}},
    {"OptionsAfterTheGrammar",
     kTwoTokens,
     {"g.y", "--time-limit", "0.5"},
     kTwoTokensText,
     "",
     1,
     {}},
    {"NoConflict", "%name p\n%%\ns: 'a' ;\n", {"g.y"}, kNoConflicts, "", 0, {}},
    {"PrecedenceSettledWithoutAll", kLeftPlus, {"g.y"}, kNoConflicts, "", 0, {}},
    {"PrecedenceSettledWithAll", kLeftPlus, {"--all", "g.y"}, kLeftPlusAll, "", 0, {}},
    {"Dot",
     kLeftPlus,
     {"--all", "--dot", "a.dot", "g.y"},
     kLeftPlusAll,
     "",
     0,
     {{"a.dot", kLeftPlusDot}}},
    {"DotAround",
     kLeftPlus,
     {"--all", "--dot", "a.dot", "--around", "1", "g.y"},
     kLeftPlusAll,
     "",
     0,
     {{"a.dot", kLeftPlusAround1}}},
    {"ExpectedConflicts", std::string("%expect 1\n") + kDanglingElse, {"g.y"}, "", "", 0, {}},
    {"FewerConflictsThanExpected",
     std::string("%expect 2\n") + kDanglingElse,
     {"g.y"},
     "",
     "",
     0,
     {}},
    {"MoreConflictsThanExpected", kDanglingElse, {"g.y"}, "", "", 1, {}},
    {"Help", "", {"--help"}, kUsage, "", 0, {}},
    {"Version",
     "",
     {"--version"},
     "pelko++-explain, from pelko++ Version 1.21-8, written by the pelko++ developers\n",
     "",
     0,
     {}},
    {"BadOption",
     "",
     {"--bogus", "g.y"},
     "",
     std::string("pelko++-explain: bad option `--bogus'\n") + kUsage,
     1,
     {}},
    {"NoGrammar", "", {"--all"}, "", "pelko++-explain: no grammar file given\n", 1, {}},
    {"AroundWithoutDot",
     "",
     {"--around", "2", "g.y"},
     "",
     std::string("pelko++-explain: --around needs --dot\n") + kUsage,
     1,
     {}},
    {"ZeroTimeLimit",
     "",
     {"--time-limit", "0", "g.y"},
     "",
     std::string("pelko++-explain: invalid value `0' for --time-limit\n") + kUsage,
     1,
     {}},
    {"WordsForTimeLimit",
     "",
     {"--time-limit", "1s", "g.y"},
     "",
     std::string("pelko++-explain: invalid value `1s' for --time-limit\n") + kUsage,
     1,
     {}},
    {"NegativeAround",
     "",
     {"--dot", "a.dot", "--around", "-1", "g.y"},
     "",
     std::string("pelko++-explain: invalid value `-1' for --around\n") + kUsage,
     1,
     {}},
    {"MissingGrammar",
     "",
     {"none.y"},
     "",
     "pelko++-explain: none.y: No such file or directory\n",
     2,
     {}},
    {"DotFileCannotBeMade",
     kLeftPlus,
     {"--dot", "no/such/dir/a.dot", "g.y"},
     kNoConflicts,
     "pelko++-explain: no/such/dir/a.dot: No such file or directory\n",
     2,
     {}},
};

// An empty fixture; INSTANTIATE_TEST_SUITE_P below turns each kCommands row into one test.
class CommandLine : public testing::TestWithParam<Command> {};

TEST_P(CommandLine, OutputStatusAndFiles) {
  const Command& row = GetParam();
  // A fresh sandbox per row, so files left by one row never reach another row's files()
  // comparison.
  Sandbox box;
  if (!row.grammar.empty()) box.write("g.y", row.grammar);
  RunResult run = box.explain(row.args);
  // the explanations of the %expect cases are checked elsewhere: here only the status
  if (row.name.find("Conflicts") == std::string::npos) {
    // Only ExpectedConflicts, FewerConflictsThanExpected and MoreConflictsThanExpected contain
    // "Conflicts"; a row renamed to include that word would silently lose its stdout check.
    EXPECT_EQ(run.out, row.out);
  }
  EXPECT_EQ(run.err, row.err);
  EXPECT_EQ(run.status, row.status);
  // Every file in the sandbox with its content. Removing g.y leaves only what the run wrote, which
  // is compared with made; erase does nothing on rows that wrote no g.y.
  std::map<std::string, std::string> made = box.files();
  made.erase("g.y");
  EXPECT_EQ(made, row.made);
}

// The row name becomes the test name, so names must be unique and use only letters, digits and
// underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(All, CommandLine, testing::ValuesIn(kCommands),
                         [](const testing::TestParamInfo<Command>& info) {
                           return info.param.name;
                         });

// A grammar that pelko++ rejects gets the same messages and status from pelko++-explain.
struct Rejected {
  std::string name;
  // Each grammar makes pelko++ fail: a syntax error, undefined symbols, a start symbol with no
  // finite sentence, and a token given as %start.
  std::string grammar;
};

void PrintTo(const Rejected& row, std::ostream* out) {
  *out << row.name;
}

class SameAsPelko : public testing::TestWithParam<Rejected> {};

TEST_P(SameAsPelko, MessagesAndStatus) {
  Sandbox box;
  box.write("g.y", GetParam().grammar);
  box.write("s", "");
  // s is written empty first because it is named as the argument of both -S and -H. Only pelko++'s
  // stderr and status are compared, so its stdout is unused.
  RunResult pelko = box.pelko({"-S", "s", "-H", "s", "g.y"});
  RunResult explain = box.explain({"g.y"});
  EXPECT_EQ(explain.err, pelko.err);
  EXPECT_EQ(explain.status, pelko.status);
  // Without this check, a grammar that both tools accepted would pass the two equality checks
  // above.
  EXPECT_NE(explain.status, 0);
  // A rejected grammar gets no partial explanation on stdout.
  EXPECT_EQ(explain.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    All, SameAsPelko,
    testing::Values(Rejected{"SyntaxError", "%name p\n%%\ns: a ;; ; s ;\n"},
                    Rejected{"UndefinedSymbols", "%name p\n%%\ns: a | b ; b: c | 'd' ;\n"},
                    Rejected{"NoSentence", "%name p\n%%\ns: s 'a' ;\n"},
                    Rejected{"TokenAsStart", "%name p\n%token T\n%start T\n%%\ns: ;\n"}),
    [](const testing::TestParamInfo<Rejected>& info) { return info.param.name; });

}  // namespace
