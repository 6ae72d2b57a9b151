// Conflict resolution by precedence and associativity, the conflicts that remain, and
// their summary on standard error.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "analysis/lr0.h"

// Per state: the tokens that a nonassociative precedence made explicit errors, in the
// order they were settled; empty for none. Lists back to back: nearly all are empty, and
// an empty vector per state took 24 bytes each.
extern StateLists nonassoc_errors;
// Per state: 1 when a conflict remains after resolution.
extern std::vector<uint8_t> state_has_conflict;
extern bool conflicts_remain;

// A state where conflicts remain after resolution, and how many of each kind.
struct StateConflicts {
  int state;
  int shift_reduce;   // tokens the state both shifts and reduces on
  int reduce_reduce;  // tokens the state reduces on by two or more rules, each counted once
};
// Every state with state_has_conflict, in ascending order.
extern std::vector<StateConflicts> remaining_conflicts;

// Settles what precedence can and counts what remains. With -v, each settled conflict is
// written to the report as it is found ("Conflict in state ... resolved as ...").
void resolve_conflicts();
// The totals on standard error, when conflicts remain and %expect does not cover them.
void summarize_conflicts();
// " 1 shift/reduce conflict and 2 reduce/reduce conflicts.\n": a count of 0 leaves its kind
// out. The summary and the report's state lines say it in the same words.
void write_conflict_counts(FILE* stream, int shift_reduce, int reduce_reduce);
