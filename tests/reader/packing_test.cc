// The grammar model built from small grammars read in-process.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader/grammar.h"
#include "reader/naming.h"
#include "reader/reader_state.h"
#include "reader/rules.h"
#include "support/load_grammar.h"

namespace {

using Numbers = std::vector<int>;

// Copies sym_names so a whole symbol table can be checked in one expectation. The expected lists
// below end in an empty string, one entry past nsyms, because sym_names holds that extra entry.
std::vector<std::string> names() {
  return {sym_names.begin(), sym_names.end()};
}

// Tokens $, error, $illegal., A and B take numbers 0 to 4, and the nonterminal s takes 5, which
// makes 6 symbols. The 3 items are A, B and the end marker of rule 1.
TEST(GrammarModel, TwoTokensOneRule) {
  load_grammar("%token A B\n%%\ns: A B ;\n");
  EXPECT_EQ(nsyms, 6);
  EXPECT_EQ(ntokens, 5);
  EXPECT_EQ(nvars, 1);
  EXPECT_EQ(nrules, 1);
  EXPECT_EQ(nitems, 3);
  EXPECT_EQ(names(), (std::vector<std::string>{"$", "error", "$illegal.", "A", "B", "s", ""}));
  EXPECT_EQ(max_user_token, 259);
  // Sized max_user_token + 1 = 260. Unused user numbers 0 to 255 map to $illegal. (2). Then 256
  // maps to error, 257 to $illegal., and 258 and 259 to A and B.
  ASSERT_EQ(token_map.size(), 260u);
  for (int user = 0; user < 256; ++user) EXPECT_EQ(token_map[user], 2) << user;
  EXPECT_EQ(Numbers(token_map.begin() + 256, token_map.end()), (Numbers{1, 2, 3, 4}));
  // Rules are numbered from 1. rule_rhs gives the index in rule_items where the right side starts.
  EXPECT_EQ(rule_lhs[1], 5);
  EXPECT_EQ(rule_rhs[1], 0);
  // Each rule's items end with its number negated, here -1. A trailing 0 follows the last rule and
  // is not counted in nitems.
  EXPECT_EQ(rule_items, (Numbers{3, 4, -1, 0}));
  EXPECT_EQ(start_sym, 5);
  EXPECT_EQ(error_token, 1);
  EXPECT_EQ(rule_line.at(1), 3);
}

// The action between b and c becomes rule 1, an empty rule for @1, placed before the rule that
// uses it. nitems is 5: one end marker for @1, then b, @1, c and the end marker of rule 2.
TEST(GrammarModel, MidRuleActionBecomesARuleOfItsOwn) {
  load_grammar("%%\na: b {A1} c ;\n");
  EXPECT_EQ(nrules, 2);
  EXPECT_EQ(nitems, 5);
  // tokens: $ error $illegal.; nonterminals in the order they became ones: a @1 b c
  ASSERT_EQ(ntokens, 3);
  EXPECT_EQ(names(),
            (std::vector<std::string>{"$", "error", "$illegal.", "a", "@1", "b", "c", ""}));
  // Reads as rule 1: -1 (empty), then rule 2: b(5) @1(4) c(6) -2.
  EXPECT_EQ(rule_items, (Numbers{-1, 5, 4, 6, -2, 0}));
  EXPECT_EQ(Numbers(rule_lhs.begin() + 1, rule_lhs.end()), (Numbers{4, 3}));
  EXPECT_EQ(Numbers(rule_rhs.begin() + 1, rule_rhs.end()), (Numbers{0, 1}));
  EXPECT_EQ(midrule_count, 1);
}

// Levels follow declaration order: '+' is 1, '*' is 2 and '(' is 3.
TEST(GrammarModel, PrecedenceOfRules) {
  load_grammar(
      "%left '+'\n%left '*'\n%right '('\n%token NUM\n%%\n"
      "e: e '+' e\n | e '*' e %prec '+'\n | '(' e ')'\n | e e %prec e\n | NUM\n;\n");
  ASSERT_EQ(nrules, 5);
  // Rule 2's %prec '+' replaces the level of '*' (2) with 1. Rule 3 gets 0 even though '(' has
  // level 3. Rule 4 names the nonterminal e in %prec and gets no level.
  EXPECT_EQ(Numbers(rule_prec.begin() + 1, rule_prec.end()), (Numbers{1, 1, 0, 0, 0}));
  EXPECT_EQ(Numbers(rule_assoc.begin() + 1, rule_assoc.end()),
            (Numbers{ASSOC_LEFT, ASSOC_LEFT, 0, 0, 0}));
  int e = start_sym;
  int plus = token_map['+'];
  EXPECT_EQ(sym_names[plus], "'+'");
  // Only the rules written with %prec record a symbol here. Rule 1 still has level 1 with a 0 in
  // this table.
  EXPECT_EQ(Numbers(rule_prec_sym.begin() + 1, rule_prec_sym.end()), (Numbers{0, plus, 0, e, 0}));
  EXPECT_EQ(sym_prec[token_map['(']], 3);
  EXPECT_EQ(sym_assoc[token_map['(']], ASSOC_RIGHT);
}

// A is pinned at 300, which raises max_user_token. The later automatic numbers still start right
// after 257.
TEST(GrammarModel, UserNumbers) {
  load_grammar("%token A 300 B\n%token C 0\n%%\ns: A B C 'x' error;\n");
  EXPECT_EQ(max_user_token, 300);
  EXPECT_EQ(token_map[300], 3);
  EXPECT_EQ(token_map[258], 4);  // B: automatic numbers count on from $illegal.'s 257
  EXPECT_EQ(token_map[259], 5);  // a declared 0 is no number
  EXPECT_EQ(token_map['x'], 6);
  EXPECT_EQ(token_map[256], 1);
  EXPECT_EQ(token_map[257], 2);
}

// Each load_grammar resets the settings and the reader state left by the previous load.
TEST(GrammarModel, RepeatedLoadsStartAfresh) {
  load_grammar(
      "%name first\n%pure_parser\n%union { int i; }\n%expect 4\n%start b\n%%\na: ;\nb: ;\n");
  EXPECT_EQ(settings.parser_name, "first");
  EXPECT_TRUE(settings.pure_parser_flag);
  EXPECT_TRUE(reader_state.union_seen);
  EXPECT_EQ(settings.expected_sr_conflicts, 4);
  load_grammar("%%\nx: y {$$ = @1;} z;\ny: ; z: ;\n");
  EXPECT_EQ(settings.parser_name, "parse");
  // Using the default name "parse" fixes the name for the rest of the run.
  EXPECT_TRUE(parser_name_fixed);
  EXPECT_FALSE(settings.pure_parser_flag);
  EXPECT_FALSE(reader_state.union_seen);
  EXPECT_EQ(settings.expected_sr_conflicts, 0);
  // The @1 in the action sets locations_used. The third load has no @ and clears it.
  EXPECT_TRUE(settings.locations_used);
  EXPECT_EQ(nsyms, 7);
  EXPECT_EQ(nrules, 4);
  EXPECT_EQ(sym_names[start_sym], "x");
  // Mid-rule names restart at @1 on each load.
  EXPECT_EQ(sym_names[4], "@1");
  load_grammar("%%\nx: y {} z;\ny: ; z: ;\n");
  EXPECT_FALSE(settings.locations_used);
  EXPECT_EQ(sym_names[4], "@1");
}

}  // namespace
