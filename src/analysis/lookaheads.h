// LALR(1) lookahead sets of the states that cannot decide on their LR(0) items alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "analysis/filled_vector.h"

// Token sets are rows of tokenset_words 32-bit words, token t at bit t % 32 of word t / 32.
extern int tokenset_words;

// Per state: 1 when the state needs no lookahead sets.
extern std::vector<uint8_t> state_consistent;
// nstates + 1 entries: the lookahead rows of state s are state_lookaheads[s] up to, not
// including, state_lookaheads[s + 1], one per rule of its reductions_of_state, in order.
extern std::vector<int> state_lookaheads;
// One token set per row (tokenset_words words each).
extern std::vector<uint32_t> lookahead_sets;
// The rule of each row.
extern std::vector<int> lookahead_rule;
inline uint32_t* lookahead_row(int row) {
  return lookahead_sets.data() + size_t(row) * tokenset_words;
}

// Transitions on nonterminals. The gotos on nonterminal A are numbered goto_start[A] up to,
// not including, goto_start[A + 1], in ascending order of source state.
extern int ngotos;
extern std::vector<int> goto_start;  // indexed by symbol number, nsyms + 1 entries
extern FilledVector<int> goto_from;
extern FilledVector<int> goto_to;

void build_lookaheads();
// The tokens the state shifts now into the token set: its successors in order, removed ones
// (0 entries) skipped, up to the first one entered on a nonterminal.
void collect_shifted_tokens(int state, uint32_t* tokens);
// The number of the goto from the state on the nonterminal; internal_error when there is
// none.
int map_goto(int state, int symbol);
