// Every conflict of the automaton, found by comparing the tables before and after conflict
// resolution, so that the conflicts precedence settled are known with how they were settled.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/lr0.h"

// The automaton as the LR(0) construction and the lookahead computation left it, before
// precedence removed anything.
extern StateLists lr0_successors;                    // per state, as shifts_of_state
extern std::vector<uint32_t> unresolved_lookaheads;  // as lookahead_sets

// One token of one state on which the parser had more than one action.
struct Conflict {
  int state;
  int token;
  bool shift;              // the state shifts the token (still, when unresolved)
  std::vector<int> rules;  // the rules it can reduce on the token, ascending
  bool resolved;           // precedence left one action or an error
  // For a resolved conflict: "shift", "reduce" or "an error", and why, in words.
  std::string resolution;
  std::string reason;
  // The shift and the rules before resolution, for a resolved conflict.
  bool shift_before;
  std::vector<int> rules_before;
};

// Copies the automaton into lr0_successors and unresolved_lookaheads; runs after
// build_lookaheads and before resolve_conflicts.
void keep_unresolved_automaton();
// Every conflict, by state then token: the unresolved ones, and with all set the resolved
// ones too.
std::vector<Conflict> collect_conflicts(bool all);
// "shift/reduce" when the conflict involves a shift, "reduce/reduce" otherwise.
const char* conflict_kind(const Conflict& conflict);
// The totals as pelko++ counts them: tokens shifted and reduced, tokens reduced by two
// rules.
void count_unresolved(const std::vector<Conflict>& conflicts, int& shift_reduce,
                      int& reduce_reduce);
// The token that gives a rule its precedence: the one named by %prec, else the last token of
// its right side; 0 when it has none.
int rule_precedence_token(int rule);
