#include "analysis/closure.h"

#include <algorithm>
#include <cstddef>

#include "analysis/bitset.h"
#include "analysis/derivations.h"
#include "analysis/relation.h"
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

}  // namespace

void prepare_closure(int capacity) {
  ruleset_words = (nrules + 32) / 32;
  closure_items.assign(std::max(capacity, 1), 0);
  closure_end = 0;
  closure_rules.assign(ruleset_words, 0);

  // note [first derives]: row A holds the rules of every nonterminal that can begin a
  // leftmost derivation from A, A included. Each row starts with the nonterminal's own rules
  // and takes in the rows of the nonterminals that begin its rules (its direct left corners),
  // with the traversal that propagates lookaheads; this gives the rows of the reflexive
  // transitive left-corner closure a word at a time, in time bounded by the left-corner pairs
  // times the row length, without building the closure as a bit matrix.
  first_derives.assign(size_t(nvars) * ruleset_words, 0);
  Relation left_corners{std::vector<int>(nvars + 1, 0), {}};
  for (int a = ntokens; a < nsyms; ++a) {
    uint32_t* row = first_derives.data() + size_t(a - ntokens) * ruleset_words;
    for (const int16_t* r = derivations[a]; *r >= 0; ++r) {
      bit_set(row, *r);
      int first = rule_items[rule_rhs[*r]];
      if (first >= ntokens && first != a) left_corners.targets.push_back(first - ntokens);
    }
    left_corners.start[a - ntokens + 1] = int(left_corners.targets.size());
  }
  propagate_over_relation(left_corners, first_derives, ruleset_words);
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
