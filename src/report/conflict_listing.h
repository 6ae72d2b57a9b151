// The report's listings that rest on conflict resolution: what analysis/conflicts.h and
// analysis/lookaheads.h publish, written out.
#pragma once

class TextBlock;

// "State %d contains ..." for every state where conflicts remain, in state order.
void write_conflicting_states();
// The reduction lines of an inconsistent state with at least one lookahead row.
void write_state_reductions(TextBlock& out, int state);
