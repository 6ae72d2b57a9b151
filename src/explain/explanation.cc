/*
 * Gathers what is said about each conflict and the totals behind the exit status.
 * explain_conflicts fills one Explanation per conflict. For each, it takes the path into the
 * state, searches for an example and derives a suggestion from that example. competitors reads a
 * settled conflict as it stood before precedence.
 */
#include "explain/explanation.h"

#include "explain/items.h"
#include "explain/paths.h"
#include "explain/suggestion.h"
#include "reader/grammar.h"

std::vector<Explanation> explain_conflicts(const std::vector<Conflict>& conflicts, double seconds) {
  std::vector<Explanation> explanations;
  for (const Conflict& conflict : conflicts) {
    Explanation explanation;
    explanation.conflict = conflict;
    explanation.path = path_symbols(access_states(conflict.state));
    explanation.example = find_example(conflict, seconds);
    // suggest_fix reads the example, so the search has to run first.
    explanation.suggestion = suggest_fix(conflict, explanation.example);
    explanations.push_back(std::move(explanation));
  }
  return explanations;
}

ConflictTotals total_conflicts(const std::vector<Conflict>& conflicts) {
  ConflictTotals totals;
  count_unresolved(conflicts, totals.shift_reduce, totals.reduce_reduce);
  totals.expected = settings.expected_sr_conflicts;
  return totals;
}

bool beyond_expectation(const ConflictTotals& totals) {
  // %expect covers only shift/reduce: with expected 2, three shift/reduce conflicts go beyond it,
  // while any reduce/reduce conflict does at once.
  return totals.reduce_reduce > 0 || totals.shift_reduce > totals.expected;
}

std::vector<Competitor> competitors(const Conflict& conflict) {
  const std::vector<int>& rules = conflict.resolved ? conflict.rules_before : conflict.rules;
  bool shift = conflict.resolved ? conflict.shift_before : conflict.shift;
  std::vector<Competitor> list;
  // One reduce entry per competing rule, then one shift entry per closure item whose dot stands
  // before the token.
  for (int rule : rules) list.push_back({"reduce", rule, completed_item(rule)});
  if (shift)
    for (int item : items_before(conflict.state, conflict.token))
      list.push_back({"shift", item_rule(item), item});
  return list;
}

std::string symbols_text(const std::vector<int>& symbols) {
  std::string text;
  for (int symbol : symbols) {
    // The blank goes before every name but the first.
    if (!text.empty()) text += ' ';
    text += sym_names[symbol];
  }
  return text;
}
