// The rules section: the rule list that grammar packing flattens, mid-rule actions
// turned into rules of their own, and the checks made when the section ends.
#pragma once

#include "reader/symbols.h"

// One element of the rule list. Each rule is a head (its left side, with the %prec
// symbol), one element per right-hand-side symbol, and an end marker (no symbol).
struct RuleElement {
  RuleElement* next;
  Symbol* symbol;       // null for the end marker
  Symbol* prec_symbol;  // in a head: the symbol named by %prec, or null
};

// The first element of the rule list; rules stand in their final numbering order.
extern RuleElement* rule_list;
// Mid-rule symbols made so far; they are named @1, @2, ...
extern int midrule_count;

// Empties the rule list and resets the counters of the grammar model.
void rules_init();
// Releases the rule list once it has been flattened.
void rules_free();
// Reads from after the first "%%" to after the second (or the end of the file).
void scan_rules();
