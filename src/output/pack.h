// Packing the sparse rows of the parse tables into one table (yytable) with a parallel key
// table (yycheck) and a base offset per row.
#pragma once

#include <cstdint>
#include <vector>

// One sparse row: a state's actions keyed by token, or a nonterminal's gotos keyed by
// source state.
struct ActionVector {
  std::vector<int> keys;    // ascending
  std::vector<int> values;  // the entry for each key; never 0
  int count() const { return int(keys.size()); }
  int span() const { return keys.empty() ? 0 : keys.back() - keys.front() + 1; }
};

// The entry that stands for no action (YYFLAG): kNoAction while rules, tokens and states
// number at most kMaxModelNumber, so that every real entry lies above it; kLargeNoAction,
// below every entry of a LARGE_TABLES table, beyond that.
int no_action_entry();

// The packing result, read by the table writer.
extern std::vector<int> vector_base;    // per vector; no_action_entry() for one without entries
extern std::vector<int> packed_values;  // yytable; 0 marks a free slot
extern std::vector<int> packed_keys;    // yycheck; -1 in a free slot
extern int highest_slot;                // YYLAST

// Packs the vectors (state rows first, then goto columns) and releases them. For a vector
// with base b and key k: if 0 <= b + k <= highest_slot and packed_keys[b + k] == k, its
// entry for k is packed_values[b + k]; otherwise it has none.
void pack_vectors(std::vector<ActionVector>& vectors, int state_vector_count);
