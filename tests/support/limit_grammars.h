// Grammars at the 16-bit limits of the generator, shared by the tests of each stage and by
// the tests of %define LARGE_TABLES, which lifts them.
#pragma once

#include <string>
#include <vector>

// A grammar in two parts, so that tests can join several or add declarations.
struct GrammarText {
  std::string declarations;
  std::string rules;
  std::string text() const { return declarations + "\n%%\n" + rules; }
};

// 190 contexts, each the pair of rules s: T c_j | T c_k for one pair of the rules
// c_j: 'x' 'y'... E_j (168 'y'), so that each context follows its own chain of 'y' states:
// 1 + 190 * (3 + 169) + 20 states, then one per filler rule s: U. The automaton adds
// three accepting states to the construction_states (at least 32701).
GrammarText grammar_with_states(int construction_states);

// 163 states each with gotos on w and on the 200 nonterminals a_j, the goto on s from state
// 0, and one goto per extra rule s: V q; at least 32764 gotos.
GrammarText grammar_with_gotos(int gotos);

// Each of n operators on its own level: the state after "e Oi e" shifts the tighter
// operators, so every row differs and the table grows with the square of n.
GrammarText operator_levels(int n);

// For each limit, a grammar just past it and the message that ends a run on it without
// LARGE_TABLES.
struct PastLimit {
  std::string name;     // the limit
  std::string grammar;  // with "%name x" on its first line
  std::string err;      // the whole error output of a run on test.y
  int yyflag;           // YYFLAG of the parser with LARGE_TABLES
};
std::vector<PastLimit> grammars_past_limits();

// The grammar with %define LARGE_TABLES after its first line.
std::string with_large_tables(const std::string& grammar);
