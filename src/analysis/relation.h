// Relations (over gotos, over nonterminals) and the propagation of sets along them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "analysis/filled_vector.h"

// A relation over elements 0 .. n-1 as lists back to back: the list of element i is
// targets[start[i] .. start[i + 1] - 1]; an element with an empty list has no list.
struct Relation {
  std::vector<int> start;  // n + 1 entries
  FilledVector<int> targets;
};

struct Edge {
  int from;
  int to;
};
// Edges from one element to each of the elements targets[begin .. end - 1] of an array that
// runs of edges share.
struct EdgeRun {
  int from;
  int begin;
  int end;
};
// The relation over n elements with the edges of the runs, into the targets, and the single
// edges. Each list holds the edges of its runs in their order, then its single edges in theirs.
Relation relation_from_edges(std::span<const EdgeRun> runs, std::span<const int> targets,
                             std::span<const Edge> edges, int n);

// The words of a row outside which it is 0: [first, end), (words_per_row, 0) when empty.
// Rows of large sets hold few members each (the rules of a few nonterminals, the tokens that
// can follow one goto), so unions of rows run over these words only.
struct RowWords {
  int first;
  int end;
};

// For every element i: row i of sets |= row j for every j that i reaches through the
// relation. With `starts`, only the rows of the elements reachable from those listed (which
// may repeat) are completed; the others are left as they were. Row i's word w is
// sets[row_start[i] + w]; only the words within the row's final extent (what unite_extents
// gives) need storage. Elements of one strongly connected component end with the same row.
// Depth-first with an explicit stack, so long chains cannot exhaust the call stack. row_words
// holds the words of every row on entry and on return. See note [digraph traversal] in
// relation.cc. Returns the component of every element, as the number of one of its members:
// elements of one component have equal rows.
FilledVector<int> propagate_over_relation(const Relation& relation, std::vector<uint32_t>& sets,
                                          const FilledVector<ptrdiff_t>& row_start,
                                          std::vector<RowWords>& row_words,
                                          const std::vector<int>* starts = nullptr);
// The same for rows of words_per_row words back to back.
FilledVector<int> propagate_over_relation(const Relation& relation, std::vector<uint32_t>& sets,
                                          int words_per_row, std::vector<RowWords>& row_words,
                                          const std::vector<int>* starts = nullptr);
// The same for rows of words_per_row words back to back, taken whole: for rows of a few
// words, keeping track of their words costs more than it saves.
FilledVector<int> propagate_whole_rows(const Relation& relation, std::vector<uint32_t>& sets,
                                       int words_per_row, const std::vector<int>* starts = nullptr);
// The words that propagate_over_relation will give each row, computed from the words alone:
// every row's words grow to span those of every row it reaches (with `starts`, as above).
void unite_extents(const Relation& relation, std::vector<RowWords>& row_words,
                   const std::vector<int>* starts = nullptr);
