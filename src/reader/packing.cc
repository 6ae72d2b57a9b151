/*
 * Turns the symbol records and the linked rule list into the flat arrays of the grammar model.
 * number_symbols has to run first, because flatten_rules reads each symbol's final number. Both
 * run before the reader frees the symbol table and the rule list. Tokens are numbered 1 upward in
 * creation order, and nonterminals are shifted past them. token_map leads from a user token number
 * back to the internal number.
 */
#include "reader/packing.h"

#include <algorithm>

#include "driver/diagnostics.h"
#include "output/token_definitions.h"
#include "reader/grammar.h"
#include "reader/reader_state.h"
#include "reader/rules.h"
#include "reader/symbols.h"

namespace {

// Tokens without a number of their own get 257, 258 ... in creation order.
constexpr int kFirstAutomaticNumber = 257;

}  // namespace

void number_symbols() {
  // There is one entry per symbol number 0..nsyms, where 0 is the end of input.
  sym_names.assign(nsyms + 1, SymbolName());
  sym_prec.assign(nsyms, 0);
  sym_assoc.assign(nsyms, 0);
  sym_names[0] = SymbolName("$");  // the end of input has no record

  // Starting at 256 makes token_map cover the character codes and error's number 256, even when no
  // larger number is declared.
  max_user_token = 256;
  // This is pre-incremented below, so the first token without a number gets 257, the next 258, and
  // so on.
  int automatic = kFirstAutomaticNumber - 1;
  int next_token_number = 1;
  all_symbols().for_each([&](Symbol& symbol) {
    if (symbol.symbol_class == SC_NONTERMINAL) {
      // ntokens counts "$" plus every token, so 3 token records give ntokens 4. Those tokens
      // become 1..3, and nonterminal index 0 becomes 4.
      symbol.number += ntokens;
    } else {
      if (symbol.user_number == 0) {
        if (++automatic > model_limit())
          fatal_errorf("too many tokens; token number %d is beyond the maximum %d", automatic,
                       model_limit());
        symbol.user_number = automatic;
      }
      max_user_token = std::max<int>(max_user_token, symbol.user_number);
      symbol.number = next_token_number++;
    }
    sym_names[symbol.number] = SymbolName(symbol.name);
    sym_prec[symbol.number] = symbol.precedence;
    sym_assoc[symbol.number] = symbol.associativity;
  });

  // User numbers that no token claims stay kIllegalToken.
  token_map.assign(max_user_token + 1, kIllegalToken);
  all_symbols().for_each([](const Symbol& symbol) {
    if (symbol.number >= ntokens) return;
    int& entry = token_map[symbol.user_number];
    // Two tokens with the same user number are fatal, so each filled entry names exactly one
    // token.
    if (entry != kIllegalToken)
      fatal_errorf("tokens %s and %s both assigned number %d", sym_names[entry].c_str(),
                   symbol.name.data(), symbol.user_number);
    entry = symbol.number;
  });

  error_token = reader_state.error_symbol->number;
  if (reader_state.chosen_start->number < ntokens)
    fatal_errorf("the start symbol %s is a token", reader_state.chosen_start->name.data());
  start_sym = reader_state.chosen_start->number;

  // This runs here because the records that supply the names are freed right after packing.
  emit_token_definitions();
}

void flatten_rules() {
  // Each rule's right side is followed by -rule, and one 0 ends the array. This matches nitems,
  // which counts one item per right-side symbol plus one per rule. "a: b C" as rule 1 gives b, C,
  // -1.
  rule_items.assign(nitems + 1, 0);
  rule_lhs.assign(nrules + 1, 0);
  rule_rhs.assign(nrules + 1, 0);
  rule_prec.assign(nrules + 1, 0);
  rule_assoc.assign(nrules + 1, 0);
  rule_prec_sym.assign(nrules + 1, 0);
  rule_line.resize(nrules + 1);

  int item = 0;
  int rule = 1;
  // The inner loop leaves element on the end marker, and this step moves past it to the next
  // rule's head.
  for (RuleElement* element = rule_list; element != nullptr; element = element->next) {
    const RuleElement* head = element;
    rule_lhs[rule] = head->symbol->number;
    rule_rhs[rule] = item;
    for (element = head->next; element->symbol != nullptr; element = element->next) {
      const Symbol* symbol = element->symbol;
      rule_items[item++] = symbol->number;
      // The last token of the right-hand side gives the rule its precedence.
      if (symbol->number < ntokens) {
        rule_prec[rule] = symbol->precedence;
        rule_assoc[rule] = symbol->associativity;
      }
    }
    // A %prec symbol overrides the precedence taken from the last token.
    if (const Symbol* prec = head->prec_symbol) {
      rule_prec[rule] = prec->precedence;
      rule_assoc[rule] = prec->associativity;
      rule_prec_sym[rule] = prec->number;
    }
    rule_items[item++] = -rule;
    ++rule;
  }
  rule_items[nitems] = 0;
}
