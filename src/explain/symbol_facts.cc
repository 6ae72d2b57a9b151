/*
 * Computes two tables, each by iterating to a fixed point. The first is the tokens each
 * nonterminal's strings can begin with, stored as bit rows in first_tokens. The second is, for
 * every symbol, the length of its shortest token string, with the rule that yields it. can_begin
 * and can_begin_with_one_of read the rows, and expand_to_tokens follows yield_rule to rewrite
 * symbols as a shortest token string. compute_symbol_facts must run first, after nullable is
 * known.
 */
#include "explain/symbol_facts.h"

#include <algorithm>
#include <cstddef>

#include "analysis/bitset.h"
#include "analysis/derivations.h"
#include "analysis/lookaheads.h"
#include "reader/grammar.h"

std::vector<uint32_t> first_tokens;
std::vector<long> yield_length;
std::vector<int> yield_rule;

namespace {

uint32_t* first_row(int nonterminal) {
  // Nonterminals are numbered from ntokens, so their row index starts at 0.
  return first_tokens.data() + size_t(nonterminal - ntokens) * tokenset_words;
}

void compute_first_tokens() {
  first_tokens.assign(size_t(nvars) * tokenset_words, 0);
  for (bool changed = true; changed;) {
    changed = false;
    for (int rule = 1; rule <= nrules; ++rule) {
      // A negative left side marks a rule that reduction removed.
      if (rule_lhs[rule] < 0) continue;
      uint32_t* row = first_row(rule_lhs[rule]);
      for (int item = rule_rhs[rule]; rule_items[item] >= 0; ++item) {
        int symbol = rule_items[item];
        if (symbol < ntokens) {
          // A token ends the scan of the right side. A nonterminal adds its row, and the scan goes
          // past it only when it is nullable.
          if (!bit_test(row, symbol)) bit_set(row, symbol), changed = true;
          break;
        }
        const uint32_t* from = first_row(symbol);
        for (int w = 0; w < tokenset_words; ++w)
          if (from[w] & ~row[w]) row[w] |= from[w], changed = true;
        if (!nullable[symbol]) break;
      }
    }
  }
}

// Lengths by repeated relaxation; a nonterminal's rule is last changed after the rules of
// its right side, so following these rules always ends.
void compute_shortest_yields() {
  yield_length.assign(nsyms, kLongYield);
  yield_rule.assign(nsyms, 0);
  for (int t = 0; t < ntokens; ++t) yield_length[t] = 1;
  for (bool changed = true; changed;) {
    changed = false;
    for (int rule = 1; rule <= nrules; ++rule) {
      if (rule_lhs[rule] < 0) continue;
      long sum = 0;
      for (int item = rule_rhs[rule]; rule_items[item] >= 0; ++item)
        sum = std::min(kLongYield, sum + yield_length[rule_items[item]]);
      // Only a strictly shorter sum replaces the current one, so on ties the rule found first
      // keeps its place.
      if (sum < yield_length[rule_lhs[rule]]) {
        yield_length[rule_lhs[rule]] = sum;
        yield_rule[rule_lhs[rule]] = rule;
        changed = true;
      }
    }
  }
}

}  // namespace

void compute_symbol_facts() {
  compute_first_tokens();
  compute_shortest_yields();
}

bool can_begin(int symbol, int token) {
  return symbol < ntokens ? symbol == token : bit_test(first_row(symbol), token);
}

bool can_begin_with_one_of(int symbol, const uint32_t* tokens) {
  if (symbol < ntokens) return bit_test(tokens, symbol);
  return bitset_intersects(first_row(symbol), tokens, tokenset_words);
}

bool expand_to_tokens(const std::vector<int>& symbols, long limit, std::vector<int>& tokens) {
  tokens.clear();
  long total = 0;
  // The total is checked before any expansion, so a string that is too long leaves tokens empty.
  for (int symbol : symbols) total = std::min(kLongYield, total + yield_length[symbol]);
  if (total > limit) return false;
  // the symbols still to expand, the next one last
  std::vector<int> pending(symbols.rbegin(), symbols.rend());
  while (!pending.empty()) {
    int symbol = pending.back();
    pending.pop_back();
    if (symbol < ntokens) {
      tokens.push_back(symbol);
      continue;
    }
    int rule = yield_rule[symbol];
    int end = rule_rhs[rule];
    while (rule_items[end] >= 0) ++end;
    for (int item = end - 1; item >= rule_rhs[rule]; --item) pending.push_back(rule_items[item]);
  }
  return true;
}
