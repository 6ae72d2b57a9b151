// The parse tables: default reductions and gotos, and how the rest is packed.
#include "output/action_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "analysis/lr0.h"
#include "reader/grammar.h"
#include "support/limit_grammars.h"
#include "support/parsed_tables.h"
#include "support/pipeline.h"
#include "support/sandbox.h"

namespace {

ParsedTables action_tables(const std::string& grammar) {
  analyse(grammar);
  return parse_tables(captured_tables(emit_action_tables));
}

// The state entered on the given symbol after the given prefix of symbols from state 0.
int state_after(const std::vector<int>& symbols) {
  int state = 0;
  for (int symbol : symbols) {
    int next = -1;
    for (int successor : shifts_of_state[state])
      if (successor != 0 && state_symbol[successor] == symbol) next = successor;
    if (next < 0) return -1;
    state = next;
  }
  return state;
}

int symbol_named(const std::string& name) {
  return int(std::find(sym_names.begin(), sym_names.end(), name) - sym_names.begin());
}

// Precedence settles the conflicts; identical rows share a base, bases go negative, a
// consistent state has only its default, and the goto default goes to the lowest of
// equally used targets.
TEST(ActionTables, PackedExactly) {
  analyse(
      "%token NUM\n%left '+' '-'\n%left '*'\n%%\n"
      "e: e '+' e | e '*' e | NUM ;\n");
  EXPECT_EQ(captured_tables(emit_action_tables),
            "\nstatic const short yydefact[] = {     0,\n"
            "     3,     0,     0,     0,     1,     2,     0,     0\n};\n"
            "\nstatic const short yydefgoto[] = {     2\n};\n"
            "\nstatic const short yypact[] = {     2,\n"
            "-32768,     0,     2,     2,    -3,-32768,     7,-32768\n};\n"
            "\nstatic const short yypgoto[] = {    -2\n};\n"
            "\n\n#define\tYYLAST\t\t7\n\n"
            "\nstatic const short yytable[] = {     7,\n"
            "     5,     6,     4,     3,     1,     4,     8\n};\n"
            "\nstatic const short yycheck[] = {     0,\n"
            "     3,     4,     6,     4,     3,     6,     0\n};\n");
}

// A token made an error by %nonassoc is stored as -32768 where the state has a default
// reduction that would otherwise take it.
TEST(ActionTables, NonassocErrorStoredAgainstADefault) {
  ParsedTables tables = action_tables("%nonassoc '<'\n%%\ne: e '<' e | 'n' ;\n");
  int e = symbol_named("e"), less = symbol_named("'<'");
  int state = state_after({e, less, e});
  ASSERT_GE(state, 0);
  EXPECT_EQ(tables["yydefact"][state], 1);
  EXPECT_EQ(tables.entry(tables["yypact"][state], less), -32768);
}

// A state that shifts the error token has no default reduction: its reductions are all in
// the packed table, and a nonassociative error needs no entry of its own.
TEST(ActionTables, ErrorShiftingStateHasNoDefault) {
  ParsedTables tables = action_tables("%nonassoc '<'\n%%\ne: e '<' e | e '<' e error | 'n' ;\n");
  int e = symbol_named("e"), less = symbol_named("'<'");
  int state = state_after({e, less, e});
  ASSERT_GE(state, 0);
  EXPECT_EQ(tables["yydefact"][state], 0);
  EXPECT_EQ(tables.entry(tables["yypact"][state], 0), -1);
  EXPECT_EQ(tables.entry(tables["yypact"][state], less), 0);
  EXPECT_EQ(std::count(tables["yytable"].begin(), tables["yytable"].end(), -32768), 0);
}

// Two reductions on equally many tokens: the earlier one becomes the default.
TEST(ActionTables, TiedReductionsDefaultToTheEarlierRule) {
  ParsedTables tables = action_tables("%%\ns: a 'x' | b 'y' ;\na: 'z' ;\nb: 'z' ;\n");
  int state = state_after({symbol_named("'z'")});
  ASSERT_GE(state, 0);
  EXPECT_EQ(tables["yydefact"][state], 3);
  EXPECT_EQ(tables.entry(tables["yypact"][state], symbol_named("'y'")), -4);
  EXPECT_EQ(tables.entry(tables["yypact"][state], symbol_named("'x'")), 0);
}

// A state's only reduction is its default even when shifts take every token it would reduce
// on: its entries are the shifts alone.
TEST(ActionTables, LoneReductionOverruledEverywhereStillDefaults) {
  ParsedTables tables =
      action_tables("%right P 'b'\n%%\ns: a 'b' 'x' | 'a' 'b' 'z' ;\na: 'a' %prec P ;\n");
  int a = symbol_named("'a'"), b = symbol_named("'b'");
  int state = state_after({a});
  ASSERT_GE(state, 0);
  EXPECT_EQ(tables["yydefact"][state], 3);
  EXPECT_EQ(tables.entry(tables["yypact"][state], b), state_after({a, b}));
  EXPECT_EQ(tables.entry(tables["yypact"][state], symbol_named("'x'")), 0);
}

// A nonterminal whose gotos all lead to one state needs only its default.
TEST(ActionTables, SingleTargetGotoNeedsNoVector) {
  ParsedTables tables = action_tables("%%\ns: x 'a' ;\nx: 'c' ;\n");
  EXPECT_EQ(tables["yypgoto"], (std::vector<int>{-32768, -32768}));
  EXPECT_EQ(tables["yydefgoto"][symbol_named("x") - ntokens], state_after({symbol_named("x")}));
}

TEST(ActionTables, TablesHoldLastPlusOneEntries) {
  ParsedTables tables =
      action_tables("%%\nlist: | list item ;\nitem: 'a' | 'b' ',' | '(' list ')' | error ';' ;\n");
  EXPECT_EQ(int(tables["yytable"].size()), tables.macros.at("YYLAST") + 1);
  EXPECT_EQ(int(tables["yycheck"].size()), tables.macros.at("YYLAST") + 1);
}

TEST(ActionTables, LargestTableFitsAndOneBeyondIsRefused) {
  Sandbox box;
  box.write("skel.c", "");
  box.write("skel.h", "");
  box.write("fits.y", "%name t\n" + operator_levels(250).text());
  RunResult run = box.pelko({"-S", "skel.c", "-H", "skel.h", "fits.y"});
  EXPECT_EQ(run.status, 0) << run.err;
  ParsedTables tables = parse_tables(box.read("fits.tab.c"));
  EXPECT_EQ(tables.macros.at("YYLAST"), 31627);
  EXPECT_EQ(tables["yytable"].size(), 31628u);

  box.write("full.y", "%name t\n" + operator_levels(260).text());
  run = box.pelko({"-S", "skel.c", "-H", "skel.h", "full.y"});
  EXPECT_EQ(run.err, "\"full.y\", line 264: maximum table size (32767) exceeded\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_FALSE(box.exists("full.tab.c"));
  EXPECT_TRUE(box.leftover_temporaries().empty());

  // the tables were being written into the new parser file: the older one stays whole
  box.write("full.tab.c", "older\n");
  run = box.pelko({"-S", "skel.c", "-H", "skel.h", "full.y"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(box.read("full.tab.c"), "older\n");
  EXPECT_TRUE(box.leftover_temporaries().empty());
}

}  // namespace
