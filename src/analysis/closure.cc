#include "analysis/closure.h"

#include <algorithm>
#include <cstddef>

#include "analysis/bitset.h"
#include "analysis/derivations.h"
#include "analysis/relation.h"
#include "reader/grammar.h"

int ruleset_words = 0;
std::vector<uint32_t> first_derives;
std::vector<int> closure_items;
int closure_end = 0;

namespace {

// The rules of the closure in progress; all 0 between closures.
std::vector<uint32_t> closure_rules;
// Per row of first_derives, the words outside which it is 0, (ruleset_words, 0) for an
// empty row. Rows hold few rules of a large grammar, so a closure visits only these words.
std::vector<RowWords> first_derives_words;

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
  // with the traversal that propagates lookaheads (see note [digraph traversal] in
  // relation.cc); this gives the rows of the reflexive transitive left-corner closure a word
  // at a time, in time bounded by the left-corner pairs times the row length, without
  // building the closure as a bit matrix.
  first_derives.assign(size_t(nvars) * ruleset_words, 0);
  Relation left_corners{std::vector<int>(nvars + 1, 0), {}};
  first_derives_words.assign(nvars, RowWords{ruleset_words, 0});
  for (int a = ntokens; a < nsyms; ++a) {
    uint32_t* row = first_derives.data() + size_t(a - ntokens) * ruleset_words;
    RowWords& words = first_derives_words[a - ntokens];
    for (const int* r = derivations[a]; *r >= 0; ++r) {
      bit_set(row, *r);
      words = {std::min(words.first, *r / 32), std::max(words.end, *r / 32 + 1)};
      int first = rule_items[rule_rhs[*r]];
      if (first >= ntokens && first != a) left_corners.targets.push_back(first - ntokens);
    }
    left_corners.start[a - ntokens + 1] = int(left_corners.targets.size());
  }
  propagate_over_relation(left_corners, first_derives, ruleset_words, first_derives_words);
}

void close_item_set(const int* kernel, int length) {
  uint32_t* rules = closure_rules.data();
  int first_word = ruleset_words;
  int end_word = 0;
  auto add_rules_of = [&](int nonterminal) {
    auto [first, end] = first_derives_words[nonterminal - ntokens];
    const uint32_t* row = first_derives_row(nonterminal);
    for (int w = first; w < end; ++w) rules[w] |= row[w];
    first_word = std::min(first_word, first);
    end_word = std::max(end_word, end);
  };
  if (length == 0) {
    add_rules_of(start_sym);
  } else {
    for (int k = 0; k < length; ++k) {
      int symbol = rule_items[kernel[k]];
      if (symbol >= ntokens) add_rules_of(symbol);
    }
  }

  // One merge pass: the rule-start items come out in rule order, which is item order. The
  // words are emptied behind it for the next closure.
  int end = 0;
  int next_kernel = 0;
  for (int w = first_word; w < end_word; ++w) {
    for_each_bit(rules[w], w, [&](int r) {
      int start = rule_rhs[r];
      while (next_kernel < length && kernel[next_kernel] < start)
        closure_items[end++] = kernel[next_kernel++];
      closure_items[end++] = start;
    });
    rules[w] = 0;
  }
  while (next_kernel < length) closure_items[end++] = kernel[next_kernel++];
  closure_end = end;
}

void release_closure() {
  closure_items = {};
  closure_rules = {};
  first_derives = {};
  first_derives_words = {};
}
