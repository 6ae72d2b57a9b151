// The token lists after parser sections 6 to 9 and header sections 6 to 8.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/case_names.h"
#include "support/marker_skeletons.h"
#include "support/sandbox.h"

namespace {

// The text from the line of the first marker to the end of the line of the last.
std::string between(const std::string& text, const std::string& first, const std::string& last) {
  // Uses the first occurrence of each marker, so an expected list must not repeat the opening
  // marker earlier in the file.
  size_t begin = text.find(first);
  size_t end = text.find(last);
  // When either marker is absent, the returned text cannot equal any expected list, so the failing
  // check prints the whole generated file.
  if (begin == std::string::npos || end == std::string::npos) return "missing markers: " + text;
  // Worked example: in "x[P6]\nA\n[P10]\ny", begin is 1 and end is 8, so the length is 8 + 6 - 1 =
  // 13, which gives "[P6]\nA\n[P10]\n".
  return text.substr(begin, end + last.size() - begin);
}

// One case: a grammar and the two slices it must produce, each slice including its bounding
// markers.
struct Lists {
  std::string grammar;
  std::string parser;  // [P6] to [P10]
  std::string header;  // [H6] to the end
};

class TokenLists : public testing::TestWithParam<Lists> {};

// The run uses "-d" because, as the test after this suite shows, test.tab.h is only written with
// it; the expected slices contain no #line text.
TEST_P(TokenLists, ListNamedTokensInFourForms) {
  Sandbox box;
  RunResult run = run_grammar(box, GetParam().grammar, {"-l", "-d"});
  // ASSERT stops the case when the run fails, so the file reads below are never tried on missing
  // output.
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(between(box.read("test.tab.c"), "[P6]\n", "[P10]\n"), GetParam().parser);
  // The header slice ends at "#endif\n", so it also checks that nothing follows the [H9] marker.
  EXPECT_EQ(between(box.read("test.tab.h"), "[H6]\n", "#endif\n"), GetParam().header);
}

INSTANTIATE_TEST_SUITE_P(
    Output, TokenLists,
    testing::Values(
        // literals, "error" and dotted names are left out
        Lists{"%name calc\n%token NUM 300 ID\n%token '+' a.b\n%%\ns: NUM ID '+' a.b error;\n",
              "[P6]\n#define\tNUM\t300\n#define\tID\t258\n\n"
              "[P7]\nstatic const int NUM;\nstatic const int ID;\n\n"
              "[P8]\n\t,NUM=300\n\t,ID=258\n\n"
              "[P9]\nconst int YY_calc_CLASS::NUM=300;\nconst int YY_calc_CLASS::ID=258;\n\n"
              "[P10]\n",
              "[H6]\n#define\tNUM\t300\n#define\tID\t258\n\n"
              "[H7]\nstatic const int NUM;\nstatic const int ID;\n\n"
              "[H8]\n\t,NUM=300\n\t,ID=258\n\n"
              "[H9]\n#endif\n"},
        Lists{"%%\ns: 'a' | error;\n", "[P6]\n\n[P7]\n\n[P8]\n\n[P9]\n\n[P10]\n",
              "[H6]\n\n[H7]\n\n[H8]\n\n[H9]\n#endif\n"},
        // creation order: B is first named by %type
        Lists{"%type <t> B\n%token A B\n%%\ns: A B;\n",
              "[P6]\n#define\tB\t258\n#define\tA\t259\n\n"
              "[P7]\nstatic const int B;\nstatic const int A;\n\n"
              "[P8]\n\t,B=258\n\t,A=259\n\n"
              "[P9]\nconst int YY_parse_CLASS::B=258;\nconst int YY_parse_CLASS::A=259;\n\n"
              "[P10]\n",
              "[H6]\n#define\tB\t258\n#define\tA\t259\n\n"
              "[H7]\nstatic const int B;\nstatic const int A;\n\n"
              "[H8]\n\t,B=258\n\t,A=259\n\n[H9]\n#endif\n"},
        // a token may take $illegal.'s number 257
        Lists{"%token X 257\n%%\ns: X;\n",
              "[P6]\n#define\tX\t257\n\n[P7]\nstatic const int X;\n\n[P8]\n\t,X=257\n\n"
              "[P9]\nconst int YY_parse_CLASS::X=257;\n\n[P10]\n",
              "[H6]\n#define\tX\t257\n\n[H7]\nstatic const int X;\n\n[H8]\n\t,X=257\n\n"
              "[H9]\n#endif\n"}),
    named_by(&Lists::grammar));

// Without "-d" no header is made, but the parser still gets its #define list. The slice from [P5]
// shows that nothing is added before [P6].
TEST(TokenLists, NothingForTheHeaderWithoutMinusD) {
  Sandbox box;
  RunResult run = run_grammar(box, "%token A\n%%\ns: A;\n", {"-l"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_FALSE(box.exists("test.tab.h"));
  EXPECT_EQ(between(box.read("test.tab.c"), "[P5]\n", "[P7]\n"),
            "[P5]\n[P6]\n#define\tA\t258\n\n[P7]\n");
}

// Names of every length up to 40 and one of 300, numbers of one to five digits and a
// parser name of 60 characters, repeated until each list fills several 16 KB blocks.
TEST(TokenLists, NamesOfEveryLengthAcrossBlocks) {
  // A 60-character parser name makes each YY_..._CLASS definition line long, so fewer lines fill a
  // block.
  const std::string parser_name(60, 'p');
  std::string declarations = "%name " + parser_name + "\n";
  std::string rule = "s:";
  std::string macros, members, enumerators, definitions;
  for (int copy = 0; copy < 30; ++copy) {
    for (int length = 1; length <= 41; ++length) {
      // The name is a letter from copy % 26, then the digit copy / 26, then x's. For example, copy
      // 27 with length 3 gives "B1xx". Letter and digit pairs never repeat for copies 0 to 29, so
      // every name is distinct.
      std::string name = std::string(1, char('A' + copy % 26)) + std::to_string(copy / 26) +
                         std::string(length == 41 ? 298 : length - 1, 'x');
      // k runs from 0 to 30 * 41 - 1 = 1229, one value per declared token.
      const int k = copy * 41 + length - 1;
      // The ranges give numbers of one digit (1 to 9), two digits (19 to 69) and five digits
      // (32009 to 32199). Past 200 the formula spreads the values: k = 200 gives 20200, k = 210
      // gives 210, and k = 1200 gives 1200.
      const int number = k < 9     ? k + 1
                         : k < 60  ? k + 10
                         : k < 200 ? k + 32000
                                   : k + 1000 * (k % 30);
      // The four expected texts are built in the same loop as the declarations, so they follow
      // declaration order.
      declarations += "%token " + name + " " + std::to_string(number) + "\n";
      // The rule uses every token, so each declared name appears in a grammar symbol.
      rule += " " + name;
      macros += "#define\t" + name + "\t" + std::to_string(number) + "\n";
      members += "static const int " + name + ";\n";
      enumerators += "\t," + name + "=" + std::to_string(number) + "\n";
      definitions +=
          "const int YY_" + parser_name + "_CLASS::" + name + "=" + std::to_string(number) + ";\n";
    }
  }
  Sandbox box;
  RunResult run = run_grammar(box, declarations + "%%\n" + rule + ";\n", {"-l", "-d"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(between(box.read("test.tab.c"), "[P6]\n", "[P10]\n"),
            "[P6]\n" + macros + "\n[P7]\n" + members + "\n[P8]\n" + enumerators + "\n[P9]\n" +
                definitions + "\n[P10]\n");
  // Here the header slice stops at [H9], unlike the parameterized cases, which run to "#endif".
  EXPECT_EQ(between(box.read("test.tab.h"), "[H6]\n", "[H9]\n"),
            "[H6]\n" + macros + "\n[H7]\n" + members + "\n[H8]\n" + enumerators + "\n[H9]\n");
}

// In semantic-parser mode each list is followed by one with T-prefixed names and
// internal numbers, and the header gets the nonterminals' numbers.
TEST(TokenLists, SemanticParserAddsInternalNumbers) {
  Sandbox box;
  // A skeleton whose sections are only labels, so the slice below shows which text lands after
  // each label.
  box.write("hai.skel", "[S2]\n$[S3]\n$[S4]\n$[S5]\n$[S6]\n$[S7]\n$[S8]\n$[S9]\n$[S10]\n$");
  // The environment variable points the run at hai.skel. A gets the first free number 258 and B
  // its declared 300. The action {x} makes the mid-rule symbol @1.
  RunResult run = run_grammar(box,
                              "%semantic_parser\n%token A B 300\n%%\n"
                              "s: A {x} t;\nt: B;\n",
                              {"-l", "-d"}, {{"PELKO_HAIRY", "hai.skel"}});
  ASSERT_EQ(run.status, 0) << run.err;
  // Each list is followed by a blank line and then the T-prefixed list, in the same token order.
  EXPECT_EQ(between(box.read("test.tab.c"), "[P1 parse]\n", "[S10]\n"),
            "[P1 parse]\n[S2]\n[S3]\n[S4]\n[S5]\n"
            "[S6]\n#define\tA\t258\n#define\tB\t300\n\n#define\tTA\t3\n#define\tTB\t4\n\n"
            "[S7]\nstatic const int A;\nstatic const int B;\n\n"
            "static const int TA;\nstatic const int TB;\n\n"
            "[S8]\n\t,A=258\n\t,B=300\n\n\t,TA=3\n\t,TB=4\n\n"
            "[S9]\nconst int YY_parse_CLASS::A=258;\nconst int YY_parse_CLASS::B=300;\n\n"
            "const int YY_parse_CLASS::TA=3;\nconst int YY_parse_CLASS::TB=4;\n\n[S10]\n");
  // nonterminals s (5), @1 (6, left out), t (7)
  EXPECT_EQ(between(box.read("test.tab.h"), "[H6]\n", "#endif\n"),
            "[H6]\n#define\tA\t258\n#define\tB\t300\n\n#define\tTA\t3\n#define\tTB\t4\n\n"
            "[H7]\nstatic const int A;\nstatic const int B;\n\n"
            "static const int TA;\nstatic const int TB;\n\n"
            "[H8]\n\t,A=258\n\t,B=300\n\n\t,TA=3\n\t,TB=4\n\n"
            "[H9]\n#define\tNTs\t5\n#define\tNTt\t7\n#endif\n");
}

}  // namespace
