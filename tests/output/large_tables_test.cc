// %define LARGE_TABLES: a grammar just past each 16-bit limit ends with that limit's message
// without the word and is generated with it, with tables as wide as their values need.
#include <gtest/gtest.h>

#include <string>

#include "support/case_names.h"
#include "support/limit_grammars.h"
#include "support/marker_skeletons.h"
#include "support/parsed_tables.h"
#include "support/sandbox.h"

namespace {

class LargeTables : public testing::TestWithParam<PastLimit> {};

TEST_P(LargeTables, LiftTheLimit) {
  const PastLimit& c = GetParam();
  Sandbox box;
  RunResult run = run_grammar(box, c.grammar);
  EXPECT_EQ(run.err, c.err);
  EXPECT_EQ(run.status, 1);
  EXPECT_FALSE(box.exists("test.tab.c"));

  run = run_grammar(box, with_large_tables(c.grammar));
  ASSERT_EQ(run.status, 0) << run.err;
  std::string parser = box.read("test.tab.c");
  EXPECT_NE(parser.find("#define YY_x_LARGE_TABLES \n"), std::string::npos);
  ParsedTables tables = parse_tables(parser);
  EXPECT_EQ(tables.flag, c.yyflag);
}

INSTANTIATE_TEST_SUITE_P(PastTheLimit, LargeTables, testing::ValuesIn(grammars_past_limits()),
                         named_by(&PastLimit::name));

// Each table is short while all its values fit one, int otherwise: past the table size
// only the bases of the state rows do not.
TEST(LargeTables, EachTableTakesTheSmallestTypeOfItsValues) {
  Sandbox box;
  RunResult run = run_grammar(box, with_large_tables("%name x\n" + operator_levels(260).text()));
  ASSERT_EQ(run.status, 0) << run.err;
  std::string parser = box.read("test.tab.c");
  for (const char* table : {"yytranslate", "yyprhs", "yyrhs", "yyrline", "yyr1", "yyr2", "yydefact",
                            "yydefgoto", "yypgoto", "yytable", "yycheck"})
    EXPECT_NE(parser.find(std::string("static const short ") + table + "[]"), std::string::npos)
        << table;
  EXPECT_NE(parser.find("static const int yypact[]"), std::string::npos);
  EXPECT_GT(parse_tables(parser).last, 32766);
}

// Without rules, states and tokens past 32767, a grammar with the word gets the same
// parser as without it, but for the definition of the word.
TEST(LargeTables, ChangeNothingInAGrammarWithinTheLimits) {
  const std::string rules = "%left '+'\n%%\ne: e '+' e | '(' e ')' | 'n' | error ;\n";
  Sandbox box;
  // the comment keeps the rules on the lines they have with the word
  ASSERT_EQ(run_grammar(box, "%name x\n/* without */\n" + rules, {"-l"}).status, 0);
  std::string plain = box.read("test.tab.c");
  ASSERT_EQ(run_grammar(box, "%name x\n%define LARGE_TABLES\n" + rules, {"-l"}).status, 0);
  std::string large = box.read("test.tab.c");
  const std::string definition = "#define YY_x_LARGE_TABLES \n";
  size_t at = large.find(definition);
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(large.erase(at, definition.size()), plain);
}

}  // namespace
