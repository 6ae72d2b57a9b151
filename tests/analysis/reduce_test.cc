// Useless nonterminals and rules: what is found, what the report and the notice say, and
// the grammar model left for the later stages.
#include "analysis/reduce.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader/grammar.h"
#include "support/case_names.h"
#include "support/marker_skeletons.h"
#include "support/pipeline.h"
#include "support/sandbox.h"

namespace {

using Numbers = std::vector<int>;
using Names = std::vector<std::string>;

struct Useless {
  std::string grammar;
  std::string report;  // the useless-symbol section, with -v
};

class UselessReport : public testing::TestWithParam<Useless> {};

TEST_P(UselessReport, ListsWhatIsRemoved) {
  ReportCapture report;
  analyse(GetParam().grammar, Stage::kReduced);
  EXPECT_EQ(report.text(), GetParam().report);
}

INSTANTIATE_TEST_SUITE_P(
    Reduction, UselessReport,
    testing::Values(
        // nothing useless, every token used: nothing at all
        Useless{"%token A\n%%\ns: A s | 'b' ;\n", ""},
        // a declared token in no rule; "$", "error" and "$illegal." are never listed
        Useless{"%token A B\n%%\ns: A ;\n", "\n\nTerminals which are not used:\n\n   B\n\n\n"},
        // a token that appears only in a %prec clause is used
        Useless{"%token A\n%left P\n%%\ns: A %prec P ;\n", ""},
        // reachable from nothing: the nonterminal, its rule and the token only it uses
        Useless{"%%\ns: 'a' ;\nu: 'b' ;\n",
                "Useless nonterminals:\n\n   u\n"
                "\n\nTerminals which are not used:\n\n   'b'\n"
                "\n\nUseless rules:\n\n#2     u :\t 'b';\n\n\n"},
        // a reachable left side whose right side derives nothing
        Useless{"%%\ns: 'a' | 'b' w 'd' ;\nw: w 'c' ;\n",
                "Useless nonterminals:\n\n   w\n"
                "\n\nTerminals which are not used:\n\n   'b'\n   'd'\n   'c'\n"
                "\n\nUseless rules:\n\n#2     s :\t 'b' w 'd';\n#3     w :\t w 'c';\n\n\n"},
        // reachable only through a useless rule
        Useless{
            "%%\ns: 'a' | x w ;\nx: 'x' ;\nw: w ;\n",
            "Useless nonterminals:\n\n   x\n   w\n"
            "\n\nTerminals which are not used:\n\n   'x'\n"
            "\n\nUseless rules:\n\n#2     s :\t x w;\n#3     x :\t 'x';\n#4     w :\t w;\n\n\n"},
        // a nonterminal without rules, and a useless rule with an empty right side
        Useless{"%nterm n\n%%\ns: 'a' ;\nu: ;\n",
                "Useless nonterminals:\n\n   n\n   u\n"
                "\n\nUseless rules:\n\n#2     u :\t;\n\n\n"}),
    named_by(&Useless::grammar));

TEST(Reduction, RenumbersTheRemainingNonterminalsInOrder) {
  analyse("%start s\n%%\nu: v ;\nv: 'q' ;\ns: t 'a' %prec t ;\nt: ;\n", Stage::kReduced);
  // tokens $ error $illegal. 'q' 'a'; nonterminals were u v s t
  EXPECT_EQ(ntokens, 5);
  EXPECT_EQ(nvars, 2);
  EXPECT_EQ(nsyms, 7);
  EXPECT_EQ(Names(sym_names.begin(), sym_names.end()),
            (Names{"$", "error", "$illegal.", "'q'", "'a'", "s", "t", ""}));
  EXPECT_EQ(start_sym, 5);
  EXPECT_EQ(nrules, 4);
  EXPECT_EQ(rule_lhs, (Numbers{rule_lhs[0], -1, -1, 5, 6}));
  EXPECT_EQ(rule_prec_sym[3], 6);
  // a removed rule keeps its items; a removed nonterminal among them becomes -1
  EXPECT_EQ(rule_items, (Numbers{-1, -1, 3, -2, 6, 4, -3, -4, 0}));
  EXPECT_EQ(sym_prec.size(), 7u);
  EXPECT_EQ(sym_assoc.size(), 7u);
}

TEST(Reduction, KeepsAGrammarWithNothingUseless) {
  analyse("%%\ns: a s | ;\na: 'x' ;\n", Stage::kReduced);
  EXPECT_EQ(Names(sym_names.begin(), sym_names.end()),
            (Names{"$", "error", "$illegal.", "'x'", "s", "a", ""}));
  EXPECT_EQ(rule_lhs, (Numbers{rule_lhs[0], 4, 4, 5}));
  EXPECT_EQ(rule_items, (Numbers{5, 4, -1, -2, 3, -3, 0}));
  EXPECT_EQ(start_sym, 4);
}

// The notice on standard error and the end of the run, through the command line.
struct Notice {
  std::string grammar;  // after "%name x\n"
  std::vector<std::string> options;
  std::string err;
  int status = 0;
};

class UselessNotice : public testing::TestWithParam<Notice> {};

TEST_P(UselessNotice, IsPrintedOnStandardError) {
  Sandbox box;
  RunResult run = run_grammar(box, "%name x\n" + GetParam().grammar, GetParam().options);
  EXPECT_EQ(run.err, GetParam().err);
  EXPECT_EQ(run.status, GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(
    Reduction, UselessNotice,
    testing::Values(
        Notice{"%%\ns: 'a' ;\n", {}, ""}, Notice{"%token B\n%%\ns: 'a' ;\n", {"-y"}, ""},
        Notice{"%nterm n\n%%\ns: 'a' ;\n", {}, "test.y contains 1 useless nonterminal.\n"},
        Notice{"%%\ns: 'a' ;\nu: 'b' ;\n",
               {},
               "test.y contains 1 useless nonterminal and 1 useless rule.\n"},
        Notice{"%%\ns: 'a' | w ;\nw: w 'b' | u ;\nu: u ;\n",
               {},
               "test.y contains 2 useless nonterminals and 4 useless rules.\n"},
        Notice{
            "%%\ns: 'a' | w ;\nw: w 'b' | w 'c' ;\n",
            {"-y"},
            "3 rules never reduced\ntest.y contains 1 useless nonterminal and 3 useless rules.\n"},
        Notice{"%nterm n\n%%\ns: 'a' ;\n", {"-y"}, "test.y contains 1 useless nonterminal.\n"},
        // the start symbol derives nothing: the notice, then the error at the end of the rules
        Notice{"%%\na: a 'x' ;\n",
               {},
               "test.y contains 1 useless nonterminal and 1 useless rule.\n"
               "\"test.y\", line 4: Start symbol a does not derive any sentence.\n",
               1},
        Notice{
            "%start b\n%%\na: 'x' ;\nb: b a ;\n\n",
            {"-y"},
            "2 rules never reduced\ntest.y contains 2 useless nonterminals and 2 useless rules.\n"
            "\"test.y\", line 7: Start symbol b does not derive any sentence.\n",
            1}),
    named_by(&Notice::err));

TEST(Reduction, StartSymbolErrorKeepsTheReportSectionAndWritesNoParser) {
  Sandbox box;
  RunResult run = run_grammar(box, "%name x\n%%\na: a 'x' ;\n", {"-v"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(box.read("test.out"),
            "Useless nonterminals:\n\n   a\n"
            "\n\nTerminals which are not used:\n\n   'x'\n"
            "\n\nUseless rules:\n\n#1     a :\t a 'x';\n\n\n");
  EXPECT_FALSE(box.exists("test.tab.c"));
  EXPECT_TRUE(box.leftover_temporaries().empty());
}

}  // namespace
