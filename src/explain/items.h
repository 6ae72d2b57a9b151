// Items of a state as the author reads them.
#pragma once

#include <string>
#include <vector>

// The rule an item belongs to.
int item_rule(int item);
// "lhs: a b . c", the dot before the item's entry.
std::string item_text(int item);
// The items of the state's closure whose dot stands before the symbol, ascending; call
// prepare_explanations first.
std::vector<int> items_before(int state, int symbol);
// The completed item of the rule.
int completed_item(int rule);
// The rule with its grammar line: "rule 3 at g.y:12".
std::string rule_place(int rule);
