#include "analysis/closure.h"

#include <algorithm>
#include <cstddef>

#include "analysis/bitset.h"
#include "analysis/derivations.h"
#include "analysis/relation.h"
#include "analysis/release.h"
#include "reader/grammar.h"

int ruleset_words = 0;
std::vector<int> closure_items;
int closure_end = 0;

namespace {

// The rule sets of first_derives_row back to back; derives_row[A - ntokens] is A's row
// number, -1 for none.
std::vector<uint32_t> first_derives;
std::vector<int> derives_row;

// The rules of the closure in progress; all 0 between closures, except the words from
// pending_first up to pending_end that rules_added_to leaves set for its caller.
std::vector<uint32_t> closure_rules;
int pending_first = 0;
int pending_end = 0;
// Per row of first_derives, the words outside which it is 0, (ruleset_words, 0) for an
// empty row. Rows hold few rules of a large grammar, so a closure visits only these words.
std::vector<RowWords> first_derives_words;

// Calls visit(B) for the first symbol B of every rule of A that begins with a nonterminal
// other than A.
template <typename Visit>
void for_each_left_corner(int a, Visit visit) {
  for (const int* r = derivations[a]; *r >= 0; ++r) {
    int first = rule_items[rule_rhs[*r]];
    if (first >= ntokens && first != a) visit(first);
  }
}

}  // namespace

const uint32_t* first_derives_row(int nonterminal) {
  int row = derives_row[nonterminal - ntokens];
  return row < 0 ? nullptr : first_derives.data() + size_t(row) * ruleset_words;
}

void prepare_closure(int capacity) {
  ruleset_words = (nrules + 32) / 32;
  closure_items.assign(std::max(capacity, 1), 0);
  closure_end = 0;
  closure_rules.assign(ruleset_words, 0);
  pending_end = 0;

  // note [first derives]: the row of A holds the rules of every nonterminal that can begin a
  // leftmost derivation from A, A included. Closures ask only for the rows of the symbols after
  // the dots of kernels, which stand at a right side's second symbol or later, and for the
  // start symbol's; only those nonterminals, and the ones that begin the rules of two or
  // more others, get a row. Every other nonterminal is the direct left corner (the first
  // symbol of a rule) of just one nonterminal and is folded into the row that reaches it,
  // so each is walked once. The rows then take in the rows of their left corners with the
  // traversal that propagates lookaheads (see note [digraph traversal] in relation.cc). A
  // grammar of long left-recursive chains keeps one row instead of a triangular matrix.
  derives_row.assign(nvars, -1);
  int rows = 0;
  auto give_row = [&](int a) {
    if (derives_row[a - ntokens] < 0) derives_row[a - ntokens] = rows++;
  };
  give_row(start_sym);
  for (int r = 1; r <= nrules; ++r)
    if (rule_lhs[r] >= 0 && rule_items[rule_rhs[r]] > 0)
      for (int i = rule_rhs[r] + 1; rule_items[i] > 0; ++i)
        if (rule_items[i] >= ntokens) give_row(rule_items[i]);
  // seen_by[B]: the last nonterminal (for the in-degree count) or row (for the walks) that met B
  std::vector<int> seen_by(nvars, -1);
  std::vector<int> entries(nvars, 0);
  for (int a = ntokens; a < nsyms; ++a)
    for_each_left_corner(a, [&](int b) {
      if (seen_by[b - ntokens] == a) return;
      seen_by[b - ntokens] = a;
      if (++entries[b - ntokens] == 2) give_row(b);
    });

  std::vector<int> owner(rows);
  for (int a = ntokens; a < nsyms; ++a)
    if (derives_row[a - ntokens] >= 0) owner[derives_row[a - ntokens]] = a;
  first_derives.assign(size_t(rows) * ruleset_words, 0);
  first_derives_words.assign(rows, RowWords{ruleset_words, 0});
  Relation left_corners{std::vector<int>(rows + 1, 0), {}};
  seen_by.assign(nvars, -1);
  std::vector<int> walk;
  for (int row = 0; row < rows; ++row) {
    uint32_t* bits = first_derives.data() + size_t(row) * ruleset_words;
    RowWords& words = first_derives_words[row];
    walk.assign(1, owner[row]);
    seen_by[owner[row] - ntokens] = row;
    while (!walk.empty()) {
      int a = walk.back();
      walk.pop_back();
      for (const int* r = derivations[a]; *r >= 0; ++r) {
        bit_set(bits, *r);
        words = {std::min(words.first, *r / 32), std::max(words.end, *r / 32 + 1)};
      }
      for_each_left_corner(a, [&](int b) {
        if (seen_by[b - ntokens] == row) return;
        seen_by[b - ntokens] = row;
        if (derives_row[b - ntokens] >= 0)
          left_corners.targets.push_back(derives_row[b - ntokens]);
        else
          walk.push_back(b);
      });
    }
    left_corners.start[row + 1] = int(left_corners.targets.size());
  }
  propagate_over_relation(left_corners, first_derives, ruleset_words, first_derives_words);
}

AddedRules rules_added_to(const int* kernel, int length) {
  uint32_t* rules = closure_rules.data();
  for (int w = pending_first; w < pending_end; ++w) rules[w] = 0;
  int first_word = ruleset_words;
  int end_word = 0;
  auto add_rules_of = [&](int nonterminal) {
    auto [first, end] = first_derives_words[derives_row[nonterminal - ntokens]];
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
  pending_first = first_word;
  pending_end = end_word;
  return {rules, first_word, end_word};
}

void close_item_set(const int* kernel, int length) {
  AddedRules added = rules_added_to(kernel, length);
  uint32_t* rules = closure_rules.data();
  pending_end = 0;

  // One merge pass: the rule-start items come out in rule order, which is item order. The
  // words are emptied behind it for the next closure.
  int* out = closure_items.data();
  const int* next_kernel = kernel;
  const int* kernel_end = kernel + length;
  for (int w = added.first_word; w < added.end_word; ++w) {
    for_each_bit(rules[w], w, [&](int r) {
      int start = rule_rhs[r];
      while (next_kernel != kernel_end && *next_kernel < start) *out++ = *next_kernel++;
      *out++ = start;
    });
    rules[w] = 0;
  }
  while (next_kernel != kernel_end) *out++ = *next_kernel++;
  closure_end = int(out - closure_items.data());
}

void release_closure() {
  release(closure_items);
  release(closure_rules);
  release(first_derives);
  release(derives_row);
  release(first_derives_words);
}
