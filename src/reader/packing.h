// Packing the grammar that was read into the grammar model (reader/grammar.h).
#pragma once

// Final symbol numbers, user token numbers, the per-symbol arrays and token_map; then
// the token definitions are written while the symbol records still exist.
void number_symbols();
// The rule list into rule_items and the per-rule arrays.
void flatten_rules();
