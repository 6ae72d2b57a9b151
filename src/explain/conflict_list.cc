/*
 * Lists conflicts by comparing two copies of the automaton. keep_unresolved_automaton saves the
 * successors and lookahead rows before resolve_conflicts changes them. collect_conflicts then
 * reads those copies next to the resolved globals for each token of each inconsistent state. A
 * token with at least two actions before resolution is a conflict; whether it still is one, what
 * won and which precedence declarations decided it come from the resolved tables. conflict_kind
 * and count_unresolved then classify the list.
 */
#include "explain/conflict_list.h"

#include <algorithm>
#include <cstddef>
#include <span>

#include "analysis/bitset.h"
#include "analysis/conflicts.h"
#include "analysis/lookaheads.h"
#include "analysis/lr0.h"
#include "reader/grammar.h"

StateLists lr0_successors;
std::vector<uint32_t> unresolved_lookaheads;

namespace {

// Each lookahead row spans tokenset_words words. The rows of a state run from
// state_lookaheads[state] up to state_lookaheads[state + 1], and each is tied to the rule in
// lookahead_rule.
bool row_has(const std::vector<uint32_t>& sets, int row, int token) {
  return bit_test(sets.data() + size_t(row) * tokenset_words, token);
}

bool shifts_token(std::span<const int> successors, int token) {
  // A successor of 0 counts as no shift.
  for (int successor : successors)
    if (successor != 0 && state_symbol[successor] == token) return true;
  return false;
}

std::vector<int> rules_on(const std::vector<uint32_t>& sets, int state, int token) {
  std::vector<int> rules;
  for (int row = state_lookaheads[state]; row < state_lookaheads[state + 1]; ++row)
    if (row_has(sets, row, token)) rules.push_back(lookahead_rule[row]);
  return rules;
}

// Why precedence settled the token against the rule, in the terms of the declarations:
// "rule 1 takes level 1 from '+'; '*' has level 2, higher".
std::string resolution_reason(int rule, int token) {
  int rule_level = rule_prec[rule];
  int token_level = sym_prec[token];
  std::string text = "rule " + std::to_string(rule) + " takes level " + std::to_string(rule_level) +
                     " from " + sym_names[rule_precedence_token(rule)] + "; " + sym_names[token];
  if (token_level != rule_level)
    return text + " has level " + std::to_string(token_level) +
           (token_level < rule_level ? ", lower" : ", higher");
  const char* assoc = sym_assoc[token] == ASSOC_LEFT    ? "%left"
                      : sym_assoc[token] == ASSOC_RIGHT ? "%right"
                                                        : "%nonassoc";
  return text + " has the same level and is " + assoc;
}

}  // namespace

void keep_unresolved_automaton() {
  lr0_successors = shifts_of_state;
  unresolved_lookaheads = lookahead_sets;
}

std::vector<Conflict> collect_conflicts(bool all) {
  std::vector<Conflict> conflicts;
  for (int state = 0; state < nstates; ++state) {
    if (state_consistent[state]) continue;
    for (int token = 0; token < ntokens; ++token) {
      bool shift_before = shifts_token(lr0_successors[state], token);
      std::vector<int> before = rules_on(unresolved_lookaheads, state, token);
      // A conflict needs at least one reduction and two actions in all. A shift with rule 3 gives
      // 1 + 1 = 2 and counts, and rules 3 and 5 count, but a shift alone does not.
      if (before.empty() || before.size() + shift_before < 2) continue;
      Conflict conflict;
      conflict.state = state;
      conflict.token = token;
      conflict.shift = shifts_token(shifts_of_state[state], token);
      conflict.rules = rules_on(lookahead_sets, state, token);
      conflict.resolved = conflict.rules.size() + conflict.shift < 2;
      conflict.shift_before = shift_before;
      conflict.rules_before = before;
      if (conflict.resolved && !all) continue;
      if (conflict.resolved) {
        std::span<const int> errors = nonassoc_errors[state];
        if (std::find(errors.begin(), errors.end(), token) != errors.end())
          conflict.resolution = "an error";
        else
          conflict.resolution = conflict.shift ? "shift" : "reduce";
      }
      // Precedence weighs the shift against the first rule that has one; it may settle
      // that pair and leave a conflict between rules.
      bool settled = conflict.resolved || shift_before != conflict.shift ||
                     before.size() != conflict.rules.size();
      // The reason is given only when a shift took part and both the token and some earlier rule
      // carry precedence; the first such rule is the one named.
      if (settled && shift_before && sym_prec[token] != 0)
        for (int rule : before)
          if (rule_prec[rule] != 0) {
            conflict.reason = resolution_reason(rule, token);
            break;
          }
      conflicts.push_back(std::move(conflict));
    }
  }
  return conflicts;
}

const char* conflict_kind(const Conflict& conflict) {
  // After resolution the shift may be gone. A shift/reduce conflict settled for the reduce has
  // shift false but shift_before true, and it still reads as shift/reduce.
  bool shift = conflict.resolved ? conflict.shift_before : conflict.shift;
  return shift ? "shift/reduce" : "reduce/reduce";
}

void count_unresolved(const std::vector<Conflict>& conflicts, int& shift_reduce,
                      int& reduce_reduce) {
  shift_reduce = reduce_reduce = 0;
  for (const Conflict& conflict : conflicts) {
    if (conflict.resolved) continue;
    if (conflict.shift) ++shift_reduce;
    // One conflict can count in both totals: a shift against rules 4 and 7 adds one to each.
    if (conflict.rules.size() >= 2) ++reduce_reduce;
  }
}

int rule_precedence_token(int rule) {
  if (rule_prec_sym[rule] != 0) return rule_prec_sym[rule];
  int token = 0;
  // Right sides end at a negative item, and symbols below ntokens are tokens; the last one seen is
  // kept.
  for (int item = rule_rhs[rule]; rule_items[item] >= 0; ++item)
    if (rule_items[item] < ntokens) token = rule_items[item];
  return token;
}
