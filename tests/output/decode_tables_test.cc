// Decodes the packed parse tables of many grammars through the lookup rule the parser
// uses, and checks every action and every goto against the automaton they came from.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "analysis/conflicts.h"
#include "analysis/lookaheads.h"
#include "analysis/lr0.h"
#include "output/action_tables.h"
#include "output/grammar_tables.h"
#include "reader/grammar.h"
#include "support/case_names.h"
#include "support/limit_grammars.h"
#include "support/parsed_tables.h"
#include "support/pipeline.h"

namespace {

bool in_set(int row, int token) {
  return lookahead_sets[size_t(row) * tokenset_words + token / 32] >> (token % 32) & 1;
}

// The automaton's own answer; an error may be taken over by the state's default reduction.
void check_state(const ParsedTables& decoder, int state) {
  const int flag = decoder.flag;
  const int default_rule = decoder["yydefact"][state];
  if (default_rule != 0) {
    std::span<const int> rules = reductions_of_state[state];
    EXPECT_NE(std::find(rules.begin(), rules.end(), default_rule), rules.end())
        << "state " << state << " defaults to rule " << default_rule << " it cannot reduce";
  }
  for (int token = 0; token < ntokens; ++token) {
    int expected = flag;
    bool explicit_error = false;
    for (int successor : shifts_of_state[state])
      if (successor != 0 && state_symbol[successor] == token) expected = successor;
    for (int error : nonassoc_errors[state])
      if (error == token) explicit_error = true;
    if (expected == flag && !explicit_error) {
      if (state_consistent[state] && !reductions_of_state[state].empty())
        expected = -reductions_of_state[state].front();
      for (int row = state_lookaheads[state + 1] - 1; row >= state_lookaheads[state]; --row)
        if (in_set(row, token)) expected = -lookahead_rule[row];
    }
    int actual = decoder.action(state, token);
    if (expected == flag && !explicit_error && default_rule != 0) expected = -default_rule;
    EXPECT_EQ(actual, expected) << "state " << state << ", token " << sym_names[token];
  }
}

void check_grammar(const std::string& grammar) {
  SCOPED_TRACE(grammar.substr(0, 200));
  analyse(grammar);
  ParsedTables decoder =
      parse_tables(captured_tables(emit_grammar_tables) + captured_tables(emit_action_tables));
  for (int state = 0; state < nstates; ++state) check_state(decoder, state);
  for (int symbol = ntokens; symbol < nsyms; ++symbol)
    for (int g = goto_start[symbol]; g < goto_start[symbol + 1]; ++g)
      EXPECT_EQ(decoder.go_to(symbol - ntokens, goto_from[g]), goto_to[g])
          << "goto on " << sym_names[symbol] << " from state " << goto_from[g];
}

TEST(DecodedTables, MatchTheAutomatonOfHandWrittenGrammars) {
  const char* grammars[] = {
      // precedence and associativity of every kind
      "%token NUM\n%left '+' '-'\n%left '*' '/'\n%right '^'\n%nonassoc '<'\n%%\n"
      "e: e '+' e | e '-' e | e '*' e | e '/' e | e '^' e | e '<' e | '-' e %prec '*'\n"
      "  | '(' e ')' | NUM ;\n",
      // error recovery: states that shift the error token get no default reduction
      "%%\nlist: | list line ;\nline: '\\n' | expr '\\n' | error '\\n' ;\n"
      "expr: 'x' | expr ',' 'x' | '(' error ')' ;\n",
      // unresolved shift/reduce and reduce/reduce conflicts
      "%%\ns: 'i' s | 'i' s 'e' s | a 'x' | b 'x' ;\na: 'z' ;\nb: 'z' ;\n",
      // nullable symbols, mid-rule actions, an empty start rule
      "%%\ns: a b 'z' {} c | ;\na: | a 'x' ;\nb: ;\nc: {} 'y' {} ;\n",
      // useless nonterminals and rules are left out of the tables
      "%%\ns: 'a' | u ;\nu: u 'b' ;\nw: 'c' ;\n",
      // identical state rows share one base
      "%%\ns: 'a' x | 'b' y | 'c' z ;\nx: 'q' ';' ;\ny: 'q' ';' 'r' ;\nz: 'q' ';' ;\n",
  };
  for (const char* grammar : grammars) check_grammar(grammar);
}

// Random grammars over a few tokens and nonterminals, some of them with precedence. The
// first alternative of every nonterminal holds tokens only, so that every one can end.
std::string random_grammar(std::mt19937& random) {
  const int tokens = 2 + random() % 6;
  const int nonterminals = 1 + random() % 6;
  auto token = [&] { return std::string(" '") + char('a' + random() % tokens) + "'"; };
  std::string grammar = "";
  if (random() % 2) grammar += "%left 'a' 'b'\n%right 'c'\n%nonassoc 'd'\n";
  grammar += "%%\n";
  for (int n = 0; n < nonterminals; ++n) {
    grammar += "n" + std::to_string(n) + ":";
    for (int i = random() % 3; i > 0; --i) grammar += token();
    // a chain through all nonterminals keeps most of them reachable
    if (n + 1 < nonterminals) grammar += " | n" + std::to_string(n + 1) + token();
    for (int alternative = random() % 3; alternative > 0; --alternative) {
      grammar += " |";
      for (int i = random() % 4; i > 0; --i)
        grammar += random() % 2 ? " n" + std::to_string(random() % nonterminals) : token();
    }
    grammar += " ;\n";
  }
  return grammar;
}

TEST(DecodedTables, MatchTheAutomatonOfRandomGrammars) {
  std::mt19937 random(20261216);
  for (int i = 0; i < 300; ++i) check_grammar(random_grammar(random));
}

// With LARGE_TABLES, grammars past each 16-bit limit: bases, states and rules beyond a
// short, and YYFLAG below all of them where -32768 no longer is.
class DecodedLargeTables : public testing::TestWithParam<PastLimit> {};

TEST_P(DecodedLargeTables, MatchTheAutomaton) {
  const std::string& grammar = GetParam().grammar;
  check_grammar("%define LARGE_TABLES\n" + grammar.substr(grammar.find('\n') + 1));
}

INSTANTIATE_TEST_SUITE_P(PastTheLimit, DecodedLargeTables,
                         testing::ValuesIn(grammars_past_limits()), named_by(&PastLimit::name));

}  // namespace
