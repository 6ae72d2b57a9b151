// Actions copied into the action switch, with their value and location references
// translated; and the rules that mid-rule actions make.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/files.h"
#include "driver/options.h"
#include "reader/grammar.h"
#include "reader/rules.h"
#include "support/case_names.h"
#include "support/load_grammar.h"

namespace {

// The action switch collected for the grammar, without its opening and closing.
std::string cases(const std::string& grammar) {
  load_grammar(grammar);
  std::string text = stream_text(streams.actions_out);
  const std::string open = "\n  switch (yyn) {\n", close = "\n}\n";
  EXPECT_EQ(text.substr(0, open.size()), open);
  EXPECT_EQ(text.substr(text.size() - close.size()), close);
  return text.substr(open.size(), text.size() - open.size() - close.size());
}

std::string action(int rule, int line, const std::string& body) {
  return "\ncase " + std::to_string(rule) + ":\n#line " + std::to_string(line) + " \"test.y\"\n{" +
         body + ";\n    break;}";
}

struct Translation {
  std::string grammar;
  std::string cases;
};

class ActionCopying : public testing::TestWithParam<Translation> {};

TEST_P(ActionCopying, TranslatesReferences) {
  EXPECT_EQ(cases(GetParam().grammar), GetParam().cases);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, ActionCopying,
    testing::Values(
        Translation{"%%\na: b c { $$ = $1 + $2; } ;\n",
                    action(1, 2, " yyval = yyvsp[-1] + yyvsp[0]; ")},
        // k counts the elements before the action, mid-rule symbols included
        Translation{"%%\na: b { $1 } c { $3 $2 $1 } ;\n",
                    action(1, 2, " yyvsp[0] ") + action(2, 2, " yyvsp[0] yyvsp[-1] yyvsp[-2] ")},
        Translation{"%%\na: b {$0 $-1 @0 @-1} ;\n",
                    action(1, 2, "yyvsp[-1] yyvsp[-2] yylsp[-1] yylsp[-2]")},
        Translation{"%%\na: {$0} ;\n", action(1, 2, "yyvsp[0]")},
        Translation{"%%\na: b c {@1 @2} ;\n", action(1, 2, "yylsp[-1] yylsp[0]")},
        Translation{"%%\na: b {$<ival>$ $<ival>1 $<ival>7 $<>1} ;\n",
                    action(1, 2, "yyval.ival yyvsp[0].ival yyvsp[6].ival yyvsp[0].")},
        Translation{"%union{int i; char* s;}\n%token <i> N\n%type <s> e\n%%\ne: N e {$$ $1 $2 "
                    "$<i>$} ;\n",
                    action(1, 5, "yyval.s yyvsp[-1].i yyvsp[0].s yyval.i")},
        // a mid-rule symbol has no type
        Translation{"%union{int i;}\n%token <i> N\n%%\ne: N {$1} {$2};\n",
                    action(1, 4, "yyvsp[0].i") + action(2, 4, "yyvsp[0]")},
        // braces, dollars and at signs in literals and comments are copied as they are
        Translation{"%%\na: b { if (x) { y = '}'; } /* } $1 @1 */ \"$$ }\" // } $\n } ;\n",
                    action(1, 2, " if (x) { y = '}'; } /* } $1 @1 */ \"$$ }\" // } $\n ")},
        Translation{"%%\na: b { '\\'' \"\\\"}\" 1/2 } ;\n", action(1, 2, " '\\'' \"\\\"}\" 1/2 ")},
        Translation{"%%\na: b = { x }\n | c =\n { y };\n",
                    action(1, 2, " x ") + action(2, 4, " y ")},
        // the directive names the line of the opening brace
        Translation{"%%\na: b\n{\n$1;\n}\n| c {$1}\n",
                    action(1, 3, "\nyyvsp[0];\n") + action(2, 6, "yyvsp[0]")},
        Translation{"%%\na: b {x} %prec b ;\nc: d %prec d {y};\n",
                    action(1, 2, "x") + action(2, 3, "y")},
        // carriage returns in copied text keep their bytes
        Translation{"%%\r\na: b {x\r\n} ;\r\n", action(1, 2, "x\r\n")},
        Translation{"%%\na: b {x} c {y} d {z};\n",
                    action(1, 2, "x") + action(2, 2, "y") + action(3, 2, "z")}),
    named_by(&Translation::grammar));

TEST(ActionCopying, NoLineDirectivesWithMinusL) {
  options.no_lines_flag = true;
  std::string text = cases("%%\na: b {$1} ;\n");
  options.no_lines_flag = false;
  EXPECT_EQ(text, "\ncase 1:\n{yyvsp[0];\n    break;}");
}

TEST(ActionCopying, LocationsAreNoted) {
  load_grammar("%%\na: b {$1} ;\n");
  EXPECT_FALSE(settings.locations_used);
  load_grammar("%%\na: b {@1} ;\n");
  EXPECT_TRUE(settings.locations_used);
}

// The grammar is read in blocks of 64 KB (the first 8 bytes longer), and actions are copied
// and their numbers read where the block holds them. Every offset that puts the first block
// end inside the actions is tried: a cut in a run of plain text, inside a number of each
// length around nine digits, a type name, a literal, a comment or a newline changes nothing.
class ActionBlockEnds : public testing::TestWithParam<size_t> {};

TEST_P(ActionBlockEnds, CutNothing) {
  std::string filler(GetParam(), ' ');
  std::string text =
      cases(filler +
            "%%\na: b c d e f g h i j k l m { $$ = $12 + $1 + $-1 + $0000000003 + "
            "$000000004 + $<t>2 + @2 + $<u>12345678 \"a$1\" /* $1 */;\n x } ;\nb: n {$1} ;\n");
  EXPECT_EQ(text, action(1, 2,
                         " yyval = yyvsp[0] + yyvsp[-11] + yyvsp[-13] + yyvsp[-9] + yyvsp[-8] + "
                         "yyvsp[-10].t + yylsp[-10] + yyvsp[12345666].u \"a$1\" /* $1 */;\n x ") +
                      action(2, 4, "yyvsp[0]"));
}

INSTANTIATE_TEST_SUITE_P(Actions, ActionBlockEnds,
                         testing::Range(size_t{65544 - 145}, size_t{65544 - 28}),
                         [](const testing::TestParamInfo<size_t>& info) {
                           return "Offset" + std::to_string(info.param);
                         });

// Rules with mid-rule actions: their order, the items and the lines rules were begun on.
TEST(MidRuleActions, NumberRulesBeforeTheirContainingRule) {
  load_grammar(
      "%token b c d\n%%\n"
      "s: x\n"
      "| b {A1}\n"
      "  c {A2}\n"
      "  d ;\n"
      "x: {B1} {B2} ;\n");
  // s: x is rule 1; @1 and @2 come before s: b @1 c @2 d; @3 before x: @3
  ASSERT_EQ(nrules, 6);
  ASSERT_EQ(ntokens, 6);
  std::vector<std::string> lhs;
  for (int r = 1; r <= nrules; ++r) lhs.emplace_back(sym_names[rule_lhs[r]]);
  EXPECT_EQ(lhs, (std::vector<std::string>{"s", "@1", "@2", "s", "@3", "x"}));
  std::vector<std::string> items;
  for (int item : rule_items)
    items.push_back(item > 0 ? std::string(sym_names[item]) : std::to_string(item));
  EXPECT_EQ(items, (std::vector<std::string>{"x", "-1", "-2", "-3", "b", "@1", "c", "@2", "d", "-4",
                                             "-5", "@3", "-6", "0"}));
  // Lines in begin order: s (3), the "|" rule (4), @1 made when c was read (5), @2 when
  // d was read (6), x (7), @3 when the second action was read (7).
  EXPECT_EQ(rule_line, (std::vector<int>{0, 3, 4, 5, 6, 7, 7}));
  // Each action is the case of the rule it belongs to.
  std::string text = stream_text(streams.actions_out);
  for (const char* label : {"case 2:", "case 3:", "case 5:", "case 6:"})
    EXPECT_NE(text.find(label), std::string::npos) << label;
  EXPECT_EQ(text.find("case 1:"), std::string::npos);
  EXPECT_EQ(text.find("case 4:"), std::string::npos);
  EXPECT_LT(text.find("A1"), text.find("A2"));
  EXPECT_LT(text.find("case 2:"), text.find("A1"));
  EXPECT_LT(text.find("case 6:"), text.find("B2"));
}

}  // namespace
