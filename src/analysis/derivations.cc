#include "analysis/derivations.h"

#include "reader/grammar.h"

std::vector<const int*> derivations;
std::vector<uint8_t> nullable;

namespace {

// The lists of derivations, back to back in increasing nonterminal order.
std::vector<int> derivation_block;

}  // namespace

void build_derivations() {
  // Counting the rules of each left side first and then filling in rule order gives the
  // ascending lists directly. start[v] is where the list of nonterminal index v begins;
  // each list has room for its terminator.
  std::vector<int> start(nvars + 1, 0);
  for (int r = 1; r <= nrules; ++r)
    if (rule_lhs[r] >= 0) ++start[rule_lhs[r] - ntokens + 1];
  for (int v = 0; v < nvars; ++v) start[v + 1] += start[v] + 1;
  derivation_block.assign(start[nvars] + 1, -1);
  std::vector<int> fill(start.begin(), start.end() - 1);
  for (int r = 1; r <= nrules; ++r)
    if (rule_lhs[r] >= 0) derivation_block[fill[rule_lhs[r] - ntokens]++] = r;
  derivations.assign(nsyms, nullptr);
  for (int v = 0; v < nvars; ++v) derivations[ntokens + v] = derivation_block.data() + start[v];
}

void compute_nullable() {
  nullable.assign(nsyms, 0);
  // Occurrences of each nonterminal in the right sides made only of nonterminals, one
  // entry per occurrence naming its rule: the entries of nonterminal index v are
  // occurrence_rules[occurrence_start[v] .. occurrence_start[v + 1] - 1].
  std::vector<int> occurrence_start(nvars + 1, 0);
  std::vector<int> pending(nrules + 1, 0);
  std::vector<int> queue;
  queue.reserve(nvars);
  auto make_nullable = [&](int symbol) {
    if (nullable[symbol]) return;
    nullable[symbol] = 1;
    queue.push_back(symbol);
  };
  auto only_nonterminals = [](int r) {
    for (int i = rule_rhs[r]; rule_items[i] > 0; ++i)
      if (rule_items[i] < ntokens) return false;
    return true;
  };

  for (int r = 1; r <= nrules; ++r) {
    if (rule_lhs[r] < 0) continue;
    if (rule_items[rule_rhs[r]] < 0) {
      make_nullable(rule_lhs[r]);
    } else if (only_nonterminals(r)) {
      for (int i = rule_rhs[r]; rule_items[i] > 0; ++i) {
        ++occurrence_start[rule_items[i] - ntokens + 1];
        ++pending[r];
      }
    }
  }
  for (int v = 0; v < nvars; ++v) occurrence_start[v + 1] += occurrence_start[v];
  std::vector<int> occurrence_rules(occurrence_start[nvars]);
  std::vector<int> fill(occurrence_start.begin(), occurrence_start.end() - 1);
  for (int r = 1; r <= nrules; ++r)
    if (pending[r] > 0)
      for (int i = rule_rhs[r]; rule_items[i] > 0; ++i)
        occurrence_rules[fill[rule_items[i] - ntokens]++] = r;

  for (size_t head = 0; head < queue.size(); ++head) {
    int v = queue[head] - ntokens;
    for (int k = occurrence_start[v]; k < occurrence_start[v + 1]; ++k) {
      int r = occurrence_rules[k];
      if (--pending[r] == 0) make_nullable(rule_lhs[r]);
    }
  }
}
