/*
 * Turns item numbers into readable text and rule facts. In rule_items, each rule's right side ends
 * in a negative entry holding minus the rule number. item_rule and completed_item walk forward to
 * that entry.
 */
#include "explain/items.h"

#include <span>

#include "analysis/closure.h"
#include "analysis/lr0.h"
#include "driver/options.h"
#include "explain/input.h"
#include "reader/grammar.h"

int item_rule(int item) {
  while (rule_items[item] >= 0) ++item;
  // For an item in rule 3, the walk stops at entry -3 and returns 3.
  return -rule_items[item];
}

std::string item_text(int item) {
  int rule = item_rule(item);
  std::string text = sym_names[rule_lhs[rule]] + ":";
  int position = rule_rhs[rule];
  for (; rule_items[position] >= 0; ++position) {
    if (position == item) text += " .";
    text += " " + sym_names[rule_items[position]];
  }
  // A completed item sits on the terminator, which the loop never reaches with the dot, so the dot
  // is added at the end.
  if (position == item) text += " .";
  return text;
}

std::vector<int> items_before(int state, int symbol) {
  std::span<const int> kernel = core_of_state[state];
  // an empty kernel asks for state 0's closure; the accepting states have no items
  if (kernel.empty() && state != 0) return {};
  // close_item_set leaves its result in closure_items up to closure_end, so the matching items are
  // copied out before any later call.
  close_item_set(kernel.data(), int(kernel.size()));
  std::vector<int> items;
  for (int i = 0; i < closure_end; ++i)
    if (rule_items[closure_items[i]] == symbol) items.push_back(closure_items[i]);
  return items;
}

int completed_item(int rule) {
  int item = rule_rhs[rule];
  while (rule_items[item] >= 0) ++item;
  return item;
}

std::string rule_place(int rule) {
  // The line comes from rule_source_line, so record_rule_lines must have run.
  return "rule " + std::to_string(rule) + " at " + options.input_path + ":" +
         std::to_string(rule_source_line[rule]);
}
