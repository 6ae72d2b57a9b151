#include "analysis/reduce.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "analysis/bitset.h"
#include "analysis/release.h"
#include "driver/diagnostics.h"
#include "driver/files.h"
#include "driver/options.h"
#include "reader/grammar.h"

namespace {

// Indexed by nonterminal number - ntokens.
std::vector<uint32_t> productive_nonterminals;
// Indexed by rule number; bit 0 stays clear.
std::vector<uint32_t> kept_rules;
// Indexed by symbol number.
std::vector<uint32_t> reachable_symbols;
// Symbols named by some %prec, indexed by symbol number.
std::vector<uint32_t> precedence_tokens;
int useless_rule_count;
int useless_nonterminal_count;

bool is_productive(int symbol) {
  return symbol < ntokens || bit_test(productive_nonterminals.data(), symbol - ntokens);
}

// The rules of each nonterminal that use a given nonterminal, one entry per occurrence, as
// lists back to back: the list of nonterminal index v is entries start[v] .. start[v + 1]-1.
struct RuleLists {
  std::vector<int> start;
  std::vector<int> rules;
};

// A worklist over rule occurrences instead of repeated passes over all rules: the least
// fixed point is the same, and each occurrence is touched twice instead of once per pass.
void find_productive() {
  RuleLists uses{std::vector<int>(nvars + 1, 0), {}};
  std::vector<int> pending(nrules + 1, 0);
  for (int r = 1; r <= nrules; ++r)
    for (int i = rule_rhs[r]; rule_items[i] > 0; ++i)
      if (rule_items[i] >= ntokens) {
        ++uses.start[rule_items[i] - ntokens + 1];
        ++pending[r];
      }
  for (int v = 0; v < nvars; ++v) uses.start[v + 1] += uses.start[v];
  uses.rules.resize(uses.start[nvars]);
  std::vector<int> fill(uses.start.begin(), uses.start.end() - 1);
  for (int r = 1; r <= nrules; ++r)
    for (int i = rule_rhs[r]; rule_items[i] > 0; ++i)
      if (rule_items[i] >= ntokens) uses.rules[fill[rule_items[i] - ntokens]++] = r;

  std::vector<int> queue;
  queue.reserve(nvars);
  auto keep = [&](int r) {
    bit_set(kept_rules.data(), r);
    int lhs = rule_lhs[r] - ntokens;
    if (bit_test(productive_nonterminals.data(), lhs)) return;
    bit_set(productive_nonterminals.data(), lhs);
    queue.push_back(lhs);
  };
  for (int r = 1; r <= nrules; ++r)
    if (pending[r] == 0) keep(r);
  for (size_t head = 0; head < queue.size(); ++head) {
    int v = queue[head];
    for (int k = uses.start[v]; k < uses.start[v + 1]; ++k)
      if (--pending[uses.rules[k]] == 0) keep(uses.rules[k]);
  }
}

// The symbols reachable from the start symbol through kept rules, and the kept rules whose
// left side is reachable; a search from the start symbol gives the same sets as passes.
void find_reachable() {
  std::vector<uint32_t> reached_rules(kept_rules.size(), 0);
  if (is_productive(start_sym)) {
    RuleLists rules_of{std::vector<int>(nvars + 1, 0), {}};
    for (int r = 1; r <= nrules; ++r)
      if (bit_test(kept_rules.data(), r)) ++rules_of.start[rule_lhs[r] - ntokens + 1];
    for (int v = 0; v < nvars; ++v) rules_of.start[v + 1] += rules_of.start[v];
    rules_of.rules.resize(rules_of.start[nvars]);
    std::vector<int> fill(rules_of.start.begin(), rules_of.start.end() - 1);
    for (int r = 1; r <= nrules; ++r)
      if (bit_test(kept_rules.data(), r)) rules_of.rules[fill[rule_lhs[r] - ntokens]++] = r;

    std::vector<int> queue{start_sym};
    bit_set(reachable_symbols.data(), start_sym);
    for (size_t head = 0; head < queue.size(); ++head) {
      int v = queue[head] - ntokens;
      for (int k = rules_of.start[v]; k < rules_of.start[v + 1]; ++k) {
        int r = rules_of.rules[k];
        bit_set(reached_rules.data(), r);
        for (int i = rule_rhs[r]; rule_items[i] > 0; ++i) {
          int symbol = rule_items[i];
          if (!is_productive(symbol) || bit_test(reachable_symbols.data(), symbol)) continue;
          bit_set(reachable_symbols.data(), symbol);
          if (symbol >= ntokens) queue.push_back(symbol);
        }
      }
    }
  }
  for (int token = 0; token <= 2; ++token) bit_set(reachable_symbols.data(), token);
  kept_rules = std::move(reached_rules);

  useless_rule_count = nrules - bitset_count(kept_rules.data(), int(kept_rules.size()));
  int reachable_nonterminals = 0;
  for (int s = ntokens; s < nsyms; ++s)
    reachable_nonterminals += bit_test(reachable_symbols.data(), s);
  useless_nonterminal_count = nvars - reachable_nonterminals;

  for (int r = 1; r <= nrules; ++r)
    if (rule_prec_sym[r] != 0) bit_set(precedence_tokens.data(), rule_prec_sym[r]);
}

// A large grammar may list thousands of unused tokens, and fprintf costs several times what
// plain puts do. A name ends at its first NUL here, as it would with %s.
void write_listed_name(const char* name) {
  fputs_unlocked("   ", streams.report_out);
  fputs_unlocked(name, streams.report_out);
  putc_unlocked('\n', streams.report_out);
}

// Written before renumbering, so it shows the numbers and names of the grammar as read.
void write_useless_report() {
  bool wrote = false;
  if (useless_nonterminal_count > 0) {
    fputs("Useless nonterminals:\n\n", streams.report_out);
    for (int s = ntokens; s < nsyms; ++s)
      if (!bit_test(reachable_symbols.data(), s)) write_listed_name(sym_names[s].c_str());
    wrote = true;
  }
  bool listed_terminal = false;
  for (int t = 0; t < ntokens; ++t) {
    if (bit_test(reachable_symbols.data(), t) || bit_test(precedence_tokens.data(), t)) continue;
    if (!listed_terminal) fputs("\n\nTerminals which are not used:\n\n", streams.report_out);
    listed_terminal = wrote = true;
    write_listed_name(sym_names[t].c_str());
  }
  if (useless_rule_count > 0) {
    fputs("\n\nUseless rules:\n\n", streams.report_out);
    for (int r = 1; r <= nrules; ++r) {
      if (bit_test(kept_rules.data(), r)) continue;
      fprintf(streams.report_out, "#%-4d  %s :\t", r, sym_names[rule_lhs[r]].c_str());
      for (int i = rule_rhs[r]; rule_items[i] > 0; ++i)
        fprintf(streams.report_out, " %s", sym_names[rule_items[i]].c_str());
      fputs(";\n", streams.report_out);
    }
    wrote = true;
  }
  if (wrote) fputs("\n\n", streams.report_out);
}

void warn_useless_counts() {
  if (options.yacc_flag && useless_rule_count != 0)
    fprintf(stderr, "%d rules never reduced\n", useless_rule_count);
  fprintf(stderr, "%s contains ", options.input_path);
  if (useless_nonterminal_count > 0)
    fprintf(stderr, "%d useless nonterminal%s", useless_nonterminal_count,
            useless_nonterminal_count == 1 ? "" : "s");
  if (useless_nonterminal_count > 0 && useless_rule_count > 0) fputs(" and ", stderr);
  if (useless_rule_count > 0)
    fprintf(stderr, "%d useless rule%s", useless_rule_count, useless_rule_count == 1 ? "" : "s");
  fputs(".\n", stderr);
  fflush(stderr);
}

void renumber_after_reduction() {
  if (useless_rule_count > 0)
    for (int r = 1; r <= nrules; ++r)
      if (!bit_test(kept_rules.data(), r)) rule_lhs[r] = -1;
  if (useless_nonterminal_count == 0) return;

  std::vector<int> nonterminal_map(nvars, -1);
  int next = ntokens;
  for (int s = ntokens; s < nsyms; ++s)
    if (bit_test(reachable_symbols.data(), s)) nonterminal_map[s - ntokens] = next++;
  // A new number is never above the old one, so the copies go forward safely.
  for (int s = ntokens; s < nsyms; ++s) {
    int n = nonterminal_map[s - ntokens];
    if (n < 0) continue;
    sym_assoc[n] = sym_assoc[s];
    sym_prec[n] = sym_prec[s];
    if (n != s) sym_names[n] = std::move(sym_names[s]);
  }
  auto map = [&](int symbol) { return nonterminal_map[symbol - ntokens]; };
  for (int r = 1; r <= nrules; ++r) {
    if (rule_lhs[r] >= 0) rule_lhs[r] = map(rule_lhs[r]);
    if (rule_prec_sym[r] >= ntokens) rule_prec_sym[r] = map(rule_prec_sym[r]);
  }
  // Items of removed rules that named removed nonterminals become -1.
  for (int i = 0; rule_items[i] != 0; ++i)
    if (rule_items[i] >= ntokens) rule_items[i] = map(rule_items[i]);
  start_sym = map(start_sym);
  nsyms -= useless_nonterminal_count;
  nvars -= useless_nonterminal_count;
  sym_names.resize(nsyms + 1);
  sym_names[nsyms] = SymbolName();
  sym_prec.resize(nsyms);
  sym_assoc.resize(nsyms);
}

}  // namespace

void remove_useless_symbols() {
  productive_nonterminals.assign(bitset_words(nvars), 0);
  kept_rules.assign(bitset_words(nrules + 1), 0);
  reachable_symbols.assign(bitset_words(nsyms), 0);
  precedence_tokens.assign(bitset_words(nsyms), 0);
  find_productive();
  find_reachable();
  bool reduced = useless_nonterminal_count + useless_rule_count > 0;
  if (options.verbose_flag) write_useless_report();
  if (reduced) {
    warn_useless_counts();
    if (!is_productive(start_sym))
      fatal_errorf("Start symbol %s does not derive any sentence.", sym_names[start_sym].c_str());
    renumber_after_reduction();
  }
  release(productive_nonterminals);
  release(kept_rules);
  release(reachable_symbols);
  release(precedence_tokens);
}
