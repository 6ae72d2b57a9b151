// Removal of useless nonterminals and rules: those that derive no string of tokens and
// those the start symbol cannot reach.
#pragma once

// Finds the useless nonterminals and rules, lists them in the report (with -v), prints the
// notice on standard error, ends the run when the start symbol derives nothing, and
// otherwise rewrites the grammar model: removed rules keep their numbers with rule_lhs -1,
// the remaining nonterminals are renumbered densely in their old order.
void remove_useless_symbols();
