// Conflict resolution by precedence and associativity, and the conflict reports.
#pragma once

#include <cstdint>
#include <vector>

// Per state: the tokens that a nonassociative precedence made explicit errors, in the
// order they were settled; empty for none.
extern std::vector<std::vector<int>> nonassoc_errors;
// Per state: 1 when a conflict remains after resolution.
extern std::vector<uint8_t> state_has_conflict;
extern bool conflicts_remain;

void resolve_conflicts();
// Without -v: the totals on standard error, when conflicts remain.
void summarize_conflicts();
// With -v: a line per state with conflicts in the report, and the totals on standard error.
void list_state_conflicts();
// The reduction lines of an inconsistent state with reductions, for the report.
void list_state_reductions(int state);
