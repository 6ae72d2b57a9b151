// Runs the stages of pelko++-explain in-process on grammar text, and a table of grammars
// with conflicts of every kind.
#pragma once

#include <string>
#include <vector>

#include "analysis/conflicts.h"
#include "analysis/derivations.h"
#include "analysis/lookaheads.h"
#include "analysis/lr0.h"
#include "analysis/reduce.h"
#include "explain/conflict_list.h"
#include "explain/example_search.h"
#include "explain/explanation.h"
#include "explain/input.h"
#include "support/load_grammar.h"

// Reads the grammar as "test.y" (with a %name line before it, so that the reader prints no
// notice and the grammar's own lines count from 2) and explains its conflicts.
inline std::vector<Explanation> explain_grammar(const std::string& text, bool all = false) {
  // The stages take no arguments and pass back nothing, so the order of these calls is the only
  // link between each stage and the results of the ones before it; moving a call changes what the
  // next stage works on.
  load_grammar("%name x\n" + text);
  record_rule_lines();
  remove_useless_symbols();
  build_derivations();
  compute_nullable();
  build_lr0_automaton();
  build_lookaheads();
  // Runs after the lookaheads are built and before resolve_conflicts, so whatever it keeps is
  // taken before precedence settles any conflict.
  keep_unresolved_automaton();
  resolve_conflicts();
  prepare_explanations();
  // small grammars: every search here ends in a few milliseconds
  return explain_conflicts(collect_conflicts(all), 5.0);
}

// One row shared by examples_test.cc, which compares the summaries, and real_parser_test.cc, which
// builds a real parser from the grammar.
struct ConflictGrammar {
  // Becomes the gtest test name in both suites, so it must be unique and a valid identifier.
  std::string name;
  // Has no %name line and no third section: explain_grammar prepends its own %name, and
  // real_parser_test prepends another and appends a driver that starts with %%.
  std::string grammar;  // declarations and rules, without user code
  // Per conflict, as conflict_summary writes it.
  std::vector<std::string> conflicts;
};

// Prints only the name when gtest reports a failing row.
inline void PrintTo(const ConflictGrammar& row, std::ostream* out) {
  *out << row.name;
}

// The grammars the explanations are checked on, and the real parsers are built from.
inline const std::vector<ConflictGrammar>& conflict_grammars() {
  // Built once on the first call and shared by both suites. Each conflicts vector is compared
  // whole, in the order explain_conflicts returns the explanations. TwoNonterminalsOneToken is
  // ambiguous because 'x' 'y' derives through both a and b; in TwoTokensOfLookahead the inputs
  // differ after 'x', so the outcome is lookahead. In MergedLookaheads, after the prefix 'a' 'e'
  // each token fits only one rule, so the other side stays empty.
  static const std::vector<ConflictGrammar> table = {
      {"DanglingElse",
       "%token IF THEN ELSE E S\n%%\n"
       "stmt: IF E THEN stmt | IF E THEN stmt ELSE stmt | S ;\n",
       {
           "state 5 on ELSE, ambiguous: IF E THEN IF E THEN stmt\n"
           "reduce using rule 1 (stmt): ELSE stmt = [stmt: IF E THEN [stmt: IF E THEN stmt] • ELSE "
           "stmt]\n"
           "shift ELSE: ELSE stmt = [stmt: IF E THEN [stmt: IF E THEN stmt • ELSE stmt]]\n",
       }},
      {"OperatorsWithoutPrecedence",
       "%%\ne: e '+' e | e '*' e | 'n' ;\n",
       {
           "state 5 on '+', ambiguous: e '+' e\n"
           "reduce using rule 1 (e): '+' e = [e: [e: e '+' e] • '+' e]\n"
           "shift '+': '+' e = [e: e '+' [e: e • '+' e]]\n",
           "state 5 on '*', ambiguous: e '+' e\n"
           "reduce using rule 1 (e): '*' e = [e: [e: e '+' e] • '*' e]\n"
           "shift '*': '*' e = [e: e '+' [e: e • '*' e]]\n",
           "state 6 on '+', ambiguous: e '*' e\n"
           "reduce using rule 2 (e): '+' e = [e: [e: e '*' e] • '+' e]\n"
           "shift '+': '+' e = [e: e '*' [e: e • '+' e]]\n",
           "state 6 on '*', ambiguous: e '*' e\n"
           "reduce using rule 2 (e): '*' e = [e: [e: e '*' e] • '*' e]\n"
           "shift '*': '*' e = [e: e '*' [e: e • '*' e]]\n",
       }},
      {"TwoNonterminalsOneToken",
       "%%\ns: a 'y' | b 'y' ;\na: 'x' ;\nb: 'x' ;\n",
       {
           "state 1 on 'y', ambiguous: 'x'\n"
           "reduce using rule 3 (a): 'y' = [s: [a: 'x'] • 'y']\n"
           "reduce using rule 4 (b): 'y' = [s: [b: 'x'] • 'y']\n",
       }},
      {"TwoTokensOfLookahead",
       "%%\ns: a 'x' 'y' | b 'x' 'z' ;\na: 'q' ;\nb: 'q' ;\n",
       {
           "state 1 on 'x', lookahead: 'q'\n"
           "reduce using rule 3 (a): 'x' 'y' = [s: [a: 'q'] • 'x' 'y']\n"
           "reduce using rule 4 (b): 'x' 'z' = [s: [b: 'q'] • 'x' 'z']\n",
       }},
      {"NullableRule",
       "%%\ns: a 'x' | 'x' 'y' ;\na: ;\n",
       {
           "state 0 on 'x', lookahead: \n"
           "reduce using rule 3 (a): 'x' = [s: [a: ε] • 'x']\n"
           "shift 'x': 'x' 'y' = [s: • 'x' 'y']\n",
       }},
      {"AmbiguousNullableRule",
       "%%\ns: a 'x' | 'x' ;\na: ;\n",
       {
           "state 0 on 'x', ambiguous: \n"
           "reduce using rule 3 (a): 'x' = [s: [a: ε] • 'x']\n"
           "shift 'x': 'x' = [s: • 'x']\n",
       }},
      {"MidRuleAction",
       "%%\ns: 'a' { } 'b' | 'a' 'b' 'c' ;\n",
       {
           "state 1 on 'b', lookahead: 'a'\n"
           "reduce using rule 1 (@1): 'b' = [s: 'a' [@1: ε] • 'b']\n"
           "shift 'b': 'b' 'c' = [s: 'a' • 'b' 'c']\n",
       }},
      {"MergedLookaheads",
       "%%\ns: 'a' e 'c' | 'a' f 'd' | 'b' e 'd' | 'b' f 'c' ;\ne: 'e' ;\nf: 'e' ;\n",
       {
           "state 3 on 'c', no context: 'a' 'e'\n"
           "reduce using rule 5 (e): 'c' = [s: 'a' [e: 'e'] • 'c']\n"
           "reduce using rule 6 (f):  = \n",
           "state 3 on 'd', no context: 'a' 'e'\n"
           "reduce using rule 5 (e):  = \n"
           "reduce using rule 6 (f): 'd' = [s: 'a' [f: 'e'] • 'd']\n",
       }},
      {"AmbiguousList",
       "%%\ns: 'p' l ;\nl: x | l ',' x ;\nx: 'i' | 'i' ',' 'i' ;\n",
       {
           "state 2 on ',', ambiguous: 'p' 'i'\n"
           "reduce using rule 4 (x): ',' 'i' = [s: 'p' [l: [l: [x: 'i']] • ',' [x: 'i']]]\n"
           "shift ',': ',' 'i' = [s: 'p' [l: [x: 'i' • ',' 'i']]]\n",
       }},
  };
  // A reference to the static table, valid for the rest of the program.
  return table;
}
