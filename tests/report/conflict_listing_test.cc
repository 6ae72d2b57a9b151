// The report's listings that rest on conflict resolution: a line per state where conflicts
// remain, and the reduction lines of an inconsistent state.
#include "report/conflict_listing.h"

#include <gtest/gtest.h>

#include <string>

#include "analysis/conflicts.h"
#include "driver/files.h"
#include "output/number_list.h"
#include "support/case_names.h"
#include "support/pipeline.h"

namespace {

// The report lines and the summary of the states where conflicts remain.
struct Listing {
  std::string grammar;
  std::string report;
  std::string err;
};

class ListConflicts : public testing::TestWithParam<Listing> {};

TEST_P(ListConflicts, OneLinePerStateAndTheSummary) {
  ReportCapture report;
  analyse(GetParam().grammar);
  std::string before = report.text();
  testing::internal::CaptureStderr();
  summarize_conflicts();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), GetParam().err);
  write_conflicting_states();
  EXPECT_EQ(report.text().substr(before.size()), GetParam().report);
}

INSTANTIATE_TEST_SUITE_P(
    ConflictListing, ListConflicts,
    testing::Values(
        Listing{"%%\ne: e '+' e | 'n' ;\n", "State 4 contains 1 shift/reduce conflict.\n",
                "test.y contains 1 shift/reduce conflict.\n"},
        Listing{two_word_grammar(), "State 1 contains 1 shift/reduce conflict.\n",
                "test.y contains 1 shift/reduce conflict.\n"},
        Listing{"%%\ne: e '+' e | e '*' e | 'n' ;\n",
                "State 5 contains 2 shift/reduce conflicts.\n"
                "State 6 contains 2 shift/reduce conflicts.\n",
                "test.y contains 4 shift/reduce conflicts.\n"},
        Listing{"%%\ns: 'a' a 'd' | 'b' b 'd' | 'a' b 'e' | 'b' a 'e' ;\na: 'c' ;\nb: 'c' ;\n",
                "State 3 contains 2 reduce/reduce conflicts.\n",
                "test.y contains 2 reduce/reduce conflicts.\n"},
        // a token shifted and in two rows counts once of each kind
        Listing{"%%\ns: a 'x' | b 'x' | 'c' 'x' 'y' ;\na: 'c' ;\nb: 'c' ;\n",
                "State 1 contains 1 shift/reduce conflict and 1 reduce/reduce conflict.\n",
                "test.y contains 1 shift/reduce conflict and 1 reduce/reduce conflict.\n"},
        // %expect covers the shift/reduce conflicts only
        Listing{"%expect 1\n%%\ne: e '+' e | 'n' ;\n",
                "State 4 contains 1 shift/reduce conflict.\n", ""},
        Listing{"%expect 1\n%%\ns: a 'x' | b 'x' | 'c' 'x' 'y' ;\na: 'c' ;\nb: 'c' ;\n",
                "State 1 contains 1 shift/reduce conflict and 1 reduce/reduce conflict.\n",
                "test.y contains 1 shift/reduce conflict and 1 reduce/reduce conflict.\n"}),
    named_by(&Listing::grammar));

// The reduction lines of a state in the report.
struct Reductions {
  std::string grammar;
  int state;
  std::string lines;
};

class StateReductions : public testing::TestWithParam<Reductions> {};

TEST_P(StateReductions, ShowEachTokensActionOnce) {
  analyse(GetParam().grammar);
  ReportCapture report;
  {
    TextBlock out(streams.report_out);
    write_state_reductions(out, GetParam().state);
  }
  EXPECT_EQ(report.text(), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    ConflictListing, StateReductions,
    testing::Values(
        // one row: the tokens it shares with the shifts in brackets, then the default
        Reductions{"%%\ne: e '+' e | 'n' ;\n", 4,
                   "    '+' \t[reduce using rule 1 (e)]\n"
                   "    $default\treduce using rule 1 (e)\n\n"},
        Reductions{"%%\ns: 'a' | 'a' 'b' ;\n", 1, "    $default\treduce using rule 1 (s)\n\n"},
        // shared tokens in different words of the token set
        Reductions{"%token T0 T1 T2 T3 T4 T5 T6 T7 T8 T9 T10 T11 T12 T13 T14 T15 T16 T17 T18 T19 "
                   "T20 T21 T22 T23 T24 T25 T26 T27 T28 T29 T30 T31 T32 T33 T34 T35 T36 T37 T38 "
                   "T39\n%%\ne: e T0 e | e T39 e | T5 ;\n",
                   5,
                   "    T0  \t[reduce using rule 1 (e)]\n"
                   "    T39 \t[reduce using rule 1 (e)]\n"
                   "    $default\treduce using rule 1 (e)\n\n"},
        // a token made an error is not in the row any more
        Reductions{"%nonassoc '<'\n%%\ne: e '<' e | 'n' ;\n", 4,
                   "    $default\treduce using rule 1 (e)\n\n"},
        // a state that shifts "error" has no default reduction
        Reductions{"%%\ns: 'a' t 'c' | 'a' t 'd' ;\nt: error 'b' | 'c' | ;\n", 1,
                   "    'c' \t[reduce using rule 5 (t)]\n"
                   "    'd' \treduce using rule 5 (t)\n\n"},
        // two rows with 3 candidates each: the first is the default
        Reductions{
            "%%\ns: 'p' a 'x' | 'p' a 'y' | 'p' a 'z' | 'p' b 'u' | 'p' b 'v' | 'p' b 'w' ;\n"
            "a: 'c' ;\nb: 'c' ;\n",
            2,
            "    'u' \treduce using rule 8 (b)\n"
            "    'v' \treduce using rule 8 (b)\n"
            "    'w' \treduce using rule 8 (b)\n"
            "    $default\treduce using rule 7 (a)\n\n"},
        // the row with more candidates is the default
        Reductions{"%%\ns: 'p' a 'x' | 'p' b 'u' | 'p' b 'v' ;\na: 'c' ;\nb: 'c' ;\n", 2,
                   "    'x' \treduce using rule 4 (a)\n"
                   "    $default\treduce using rule 5 (b)\n\n"},
        // tokens in both rows: the default's line is written only where another rule is
        // listed after it
        Reductions{"%%\ns: 'p' a 'x' | 'p' b 'x' | 'p' a 'y' | 'p' b 'z' ;\n"
                   "a: 'c' ;\nb: 'c' ;\n",
                   2,
                   "    'x' \treduce using rule 5 (a)\n"
                   "    'x' \t[reduce using rule 6 (b)]\n"
                   "    'z' \treduce using rule 6 (b)\n"
                   "    $default\treduce using rule 5 (a)\n\n"},
        // a shifted token in both rows: both in brackets; no row has a token left, so there
        // is no default
        Reductions{"%%\ns: a 'x' | b 'x' | 'c' 'x' 'y' ;\na: 'c' ;\nb: 'c' ;\n", 1,
                   "    'x' \t[reduce using rule 4 (a)]\n"
                   "    'x' \t[reduce using rule 5 (b)]\n\n"},
        // tokens in the second word of a set
        Reductions{two_word_grammar(), 1,
                   "    T34 \t[reduce using rule 4 (x)]\n"
                   "    $default\treduce using rule 4 (x)\n\n"},
        // long names are not cut
        Reductions{"%token LONGNAME\n%%\ns: a LONGNAME | b LONGNAME | 'c' LONGNAME 'z' ;\n"
                   "a: 'c' ;\nb: 'c' ;\n",
                   1,
                   "    LONGNAME\t[reduce using rule 4 (a)]\n"
                   "    LONGNAME\t[reduce using rule 5 (b)]\n\n"},
        // lines longer than a block's room at once
        Reductions{"%token " + std::string(300, 'T') + "\n%%\ns: a " + std::string(300, 'T') +
                       " | " + std::string(300, 'b') + " " + std::string(300, 'T') + " | 'c' " +
                       std::string(300, 'T') + " 'z' ;\na: 'c' ;\n" + std::string(300, 'b') +
                       ": 'c' ;\n",
                   1,
                   "    " + std::string(300, 'T') + "\t[reduce using rule 4 (a)]\n" + "    " +
                       std::string(300, 'T') + "\t[reduce using rule 5 (" + std::string(300, 'b') +
                       ")]\n\n"}),
    named_by(&Reductions::grammar));

}  // namespace
