#include "analysis/closure.h"

#include <algorithm>
#include <cstddef>

#include "analysis/bitset.h"
#include "analysis/derivations.h"
#include "reader/grammar.h"

int ruleset_words = 0;
std::vector<uint32_t> first_derives;
std::vector<int16_t> closure_items;
int closure_end = 0;

namespace {

// The rules of the closure in progress.
std::vector<uint32_t> closure_rules;

const uint32_t* first_derives_row(int nonterminal) {
  return first_derives.data() + size_t(nonterminal - ntokens) * ruleset_words;
}

// The first member of a row at or after column from, or n when there is none.
int next_member(const uint32_t* row, int words, int from, int n) {
  if (from >= n) return n;
  int w = from >> 5;
  uint32_t word = row[w] & (~uint32_t{0} << (from & 31));
  while (word == 0) {
    if (++w == words) return n;
    word = row[w];
  }
  return w * 32 + std::countr_zero(word);
}

}  // namespace

// The matrix is read as a graph with an edge i -> j for bit j of row i. Its strongly
// connected components are found in reverse topological order (Tarjan, with an explicit
// stack), so when a component is complete every component it reaches already holds its
// final row: the component's row is the union of its members' rows and of the final rows
// of the nodes they point to outside it. This is the closure Warshall's algorithm gives,
// in time bounded by the edges times the row length instead of the cube of the order.
void transitive_closure(uint32_t* matrix, int n) {
  int words = bitset_words(n);
  auto row_of = [&](int i) { return matrix + size_t(i) * words; };
  std::vector<int> order(n, 0);  // depth-first number from 1; 0 until visited
  std::vector<int> low(n, 0);
  std::vector<int> component(n, -1);
  std::vector<int> pending;  // visited nodes whose component is not complete yet
  struct Frame {
    int node;
    int next;  // the column to look at next in the node's row
  };
  std::vector<Frame> frames;
  std::vector<uint32_t> direct(words), reach(words);
  int visited = 0;
  int components = 0;

  auto enter = [&](int i) {
    order[i] = low[i] = ++visited;
    pending.push_back(i);
    frames.push_back({i, 0});
  };
  auto complete_component = [&](int root) {
    size_t first = pending.size() - 1;
    while (pending[first] != root) --first;
    int id = components++;
    bitset_clear(direct.data(), words);
    for (size_t k = first; k < pending.size(); ++k) {
      component[pending[k]] = id;
      bitset_or(direct.data(), row_of(pending[k]), words);
    }
    bitset_copy(reach.data(), direct.data(), words);
    for_each_member(direct.data(), words, [&](int j) {
      if (component[j] != id) bitset_or(reach.data(), row_of(j), words);
    });
    for (size_t k = first; k < pending.size(); ++k)
      bitset_copy(row_of(pending[k]), reach.data(), words);
    pending.resize(first);
  };

  for (int start = 0; start < n; ++start) {
    if (order[start] != 0) continue;
    enter(start);
    while (!frames.empty()) {
      Frame& frame = frames.back();
      int i = frame.node;
      int j = next_member(row_of(i), words, frame.next, n);
      if (j < n) {
        frame.next = j + 1;
        if (order[j] == 0)
          enter(j);
        else if (component[j] < 0)
          low[i] = std::min(low[i], order[j]);
        continue;
      }
      frames.pop_back();
      if (!frames.empty()) low[frames.back().node] = std::min(low[frames.back().node], low[i]);
      if (low[i] == order[i]) complete_component(i);
    }
  }
}

void reflexive_transitive_closure(uint32_t* matrix, int n) {
  transitive_closure(matrix, n);
  int words = bitset_words(n);
  for (int i = 0; i < n; ++i) bit_set(matrix + size_t(i) * words, i);
}

void prepare_closure(int capacity) {
  ruleset_words = (nrules + 32) / 32;
  closure_items.assign(std::max(capacity, 1), 0);
  closure_end = 0;
  closure_rules.assign(ruleset_words, 0);

  // Bit B - ntokens of row A: B can begin a leftmost derivation from A.
  int words = bitset_words(nvars);
  std::vector<uint32_t> left_corner_sets(size_t(nvars) * words, 0);
  for (int a = ntokens; a < nsyms; ++a) {
    uint32_t* row = left_corner_sets.data() + size_t(a - ntokens) * words;
    for (const int16_t* r = derivations[a]; *r >= 0; ++r) {
      int first = rule_items[rule_rhs[*r]];
      if (first >= ntokens) bit_set(row, first - ntokens);
    }
  }
  reflexive_transitive_closure(left_corner_sets.data(), nvars);

  first_derives.assign(size_t(nvars) * ruleset_words, 0);
  for (int a = ntokens; a < nsyms; ++a) {
    uint32_t* rules = first_derives.data() + size_t(a - ntokens) * ruleset_words;
    for_each_member(left_corner_sets.data() + size_t(a - ntokens) * words, words, [&](int b) {
      for (const int16_t* r = derivations[ntokens + b]; *r >= 0; ++r) bit_set(rules, *r);
    });
  }
}

void close_item_set(const int16_t* kernel, int length) {
  uint32_t* rules = closure_rules.data();
  if (length == 0) {
    bitset_copy(rules, first_derives_row(start_sym), ruleset_words);
  } else {
    bitset_clear(rules, ruleset_words);
    for (int k = 0; k < length; ++k) {
      int symbol = rule_items[kernel[k]];
      if (symbol >= ntokens) bitset_or(rules, first_derives_row(symbol), ruleset_words);
    }
  }

  // One merge pass: the rule-start items come out in rule order, which is item order.
  int end = 0;
  int next_kernel = 0;
  for_each_member(rules, ruleset_words, [&](int r) {
    int start = rule_rhs[r];
    while (next_kernel < length && kernel[next_kernel] < start)
      closure_items[end++] = kernel[next_kernel++];
    closure_items[end++] = int16_t(start);
  });
  while (next_kernel < length) closure_items[end++] = kernel[next_kernel++];
  closure_end = end;
}

void release_closure() {
  closure_items = {};
  closure_rules = {};
  first_derives = {};
}
