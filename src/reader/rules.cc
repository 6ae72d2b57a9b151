/*
 * Reads the rules section into a singly linked list. Each rule is a head, its right-side elements
 * and an end marker. Rules and items are counted against the model limit as they are read. An
 * action followed by more elements becomes a new nonterminal with an empty rule, spliced in before
 * the rule being read, so list order stays numbering order. Declarations may stand between rules.
 * When the section ends, undefined symbols become nonterminals with an error, and ntokens is
 * derived. Call rules_init before scan_rules, and rules_free after flatten_rules.
 */
#include "reader/rules.h"

#include <cstdio>
#include <string>

#include "driver/diagnostics.h"
#include "driver/options.h"
#include "reader/actions.h"
#include "reader/declarations.h"
#include "reader/grammar.h"
#include "reader/lexer.h"
#include "reader/naming.h"
#include "reader/reader_state.h"
#include "reader/stable_store.h"

RuleElement* rule_list = nullptr;
int midrule_count = 0;

namespace {

// Owns the elements.
StableStore<RuleElement> elements;
// append links the next element after this one.
RuleElement* rule_list_tail = nullptr;

RuleElement* new_element(Symbol* symbol) {
  return elements.add({nullptr, symbol, nullptr});
}

void append(RuleElement* element) {
  if (rule_list_tail != nullptr)
    rule_list_tail->next = element;
  else
    rule_list = element;
  rule_list_tail = element;
}

void count_rule() {
  if (++nrules > model_limit()) fatal_errorf("too many rules; maximum %d", model_limit());
}

void count_item() {
  if (++nitems > model_limit()) fatal_errorf("too many items; maximum %d", model_limit());
}

// Lines are kept in the order rules are begun: see rule_line.
void note_rule_line() {
  // nrules was already incremented, so rule numbers start at 1. The vector doubles once nrules
  // reaches its size: at nrules 10 with size 10 it grows to 20.
  if (rule_line.size() <= static_cast<size_t>(nrules)) rule_line.resize(2 * nrules);
  rule_line[nrules] = lexer.input_line;
}

void make_nonterminal(Symbol* symbol) {
  symbol->symbol_class = SC_NONTERMINAL;
  // Nonterminal indices follow the order in which symbols become nonterminals; number_symbols
  // later adds ntokens to them.
  symbol->number = nvars++;
}

// Mid-rule symbols are named @1, @2 ...; no identifier can hold an @.
Symbol* make_midrule_symbol() {
  ++midrule_count;
  Symbol* symbol = lookup_symbol("@" + std::to_string(midrule_count));
  make_nonterminal(symbol);
  return symbol;
}

// The rule that runs an action met before further right-hand-side elements: an empty
// rule for a new nonterminal, listed before the rule that contains the action.
Symbol* make_midrule(RuleElement*& insertion_point) {
  Symbol* midrule = make_midrule_symbol();
  count_rule();
  count_item();
  note_rule_line();
  RuleElement* head = new_element(midrule);
  RuleElement* end = new_element(nullptr);
  head->next = end;
  // A null insertion point puts the rule at the head of the list.
  if (insertion_point != nullptr) {
    end->next = insertion_point->next;
    insertion_point->next = head;
  } else {
    end->next = rule_list;
    rule_list = head;
  }
  // Moving the point to the new end marker keeps several mid-rule rules of one rule in source
  // order. "a: {f} b {g} c" lists @1, then @2, then a.
  insertion_point = end;
  return midrule;
}

const char* type_text(const std::string* type) {
  return type ? type->c_str() : "";
}

// Without an action the parser keeps $1 as $$: warn where that cannot be meant.
void check_default_action(const Symbol* lhs, const Symbol* first) {
  if (first != nullptr) {
    // Comparing pointers works because type names are interned, one copy per name.
    if (lhs->value_type != first->value_type)
      fprintf(stderr, "%s:%d:  warning:  type clash ('%s' '%s') on default action\n",
              options.input_path, lexer.input_line, type_text(lhs->value_type),
              type_text(first->value_type));
  } else if (lhs->value_type) {
    fprintf(stderr, "%s:%d:  warning: empty rule for typed nonterminal, and no action\n",
            options.input_path, lexer.input_line);
  }
}

// (symbol ":" | "|") (symbol | action)* (%prec symbol)? (%guard ... | action)? ";"?
// t holds the first token and receives the token after the rule.
void read_rule(int& t, Symbol*& lhs) {
  // After "|", t is TK_BAR and lhs keeps the previous rule's left side.
  if (t == TK_IDENTIFIER) {
    lhs = lexer.token_symbol;
    if (next_token() != TK_COLON) fatal_error("ill-formed rule");
  }
  if (nrules == 0) {
    if (t == TK_BAR) fatal_error("grammar starts with vertical bar");
    if (!reader_state.start_declared) reader_state.chosen_start = lhs;
  }
  count_rule();
  count_item();
  note_rule_line();
  // Mid-rule rules are inserted after this element, which is the previous rule's end marker (or
  // null for the first rule), so they come before this rule.
  RuleElement* insertion_point = rule_list_tail;
  RuleElement* head = new_element(lhs);
  append(head);
  if (lhs->symbol_class == SC_UNKNOWN) make_nonterminal(lhs);
  // A left side declared as a token is fatal.
  if (lhs->symbol_class == SC_TOKEN)
    fatal_errorf("rule given for %s, which is a token", lhs->name.data());

  bool action_pending = false;
  bool has_action = false;
  int position = 0;
  Symbol* first = nullptr;
  for (;;) {
    t = next_token();
    Symbol* symbol = nullptr;
    if (t == TK_IDENTIFIER) {
      symbol = lexer.token_symbol;
      // Looking one token ahead overwrites lexer.token_symbol, so the token is pushed back and the
      // symbol restored.
      int after = next_token();
      push_back_token(after);
      lexer.token_symbol = symbol;
      // A symbol followed by ":" begins the next rule.
      if (after == TK_COLON) break;
      if (first == nullptr) first = symbol;
    } else if (t != TK_LEFT_CURLY) {
      break;
    }
    // A pending action followed by a symbol or another action becomes mid-rule. "x: A {f} B"
    // becomes x: A @n B, with @n taking {f}.
    if (action_pending) {
      Symbol* midrule = make_midrule(insertion_point);
      count_item();
      append(new_element(midrule));
      action_pending = false;
    }
    if (symbol != nullptr) {
      count_item();
      append(new_element(symbol));
    } else {
      // position counts the elements before the action, mid-rule symbols included.
      emit_action(head, position);
      action_pending = true;
      has_action = true;
    }
    ++position;
  }
  // The end marker closes the right side; flatten_rules stops its inner loop here.
  append(new_element(nullptr));

  if (t == TK_PREC) {
    if (next_token() != TK_IDENTIFIER) fatal_error("%prec must be followed by a symbol name");
    head->prec_symbol = lexer.token_symbol;
    t = next_token();
  }
  if (t == TK_GUARD) {
    if (!settings.semantic_parser_flag)
      fatal_error("%guard present but %semantic_parser not specified");
    emit_guard(head, position);
    t = next_token();
  } else if (t == TK_LEFT_CURLY) {
    // An action can only reach this point after %prec. action_pending means an action also stood
    // before %prec.
    if (action_pending) fatal_error("two actions at end of one rule");
    emit_action(head, position);
    t = next_token();
  } else if (!has_action) {
    check_default_action(lhs, first);
  }
  if (t == TK_SEMICOLON) t = next_token();
}

// %type <type> (symbol | ,)* ;? in the rules section: returns the token after it.
int declare_types_in_rules() {
  if (next_token() != TK_TYPENAME) fatal_error("ill-formed %type declaration");
  const std::string* type = intern_type_name(lexer.token_text);
  for (;;) {
    int t = next_token();
    // Commas are skipped, so "%type <t> a, b" and "%type <t> a b" both type a and b.
    if (t == TK_COMMA) continue;
    if (t == TK_SEMICOLON) return next_token();
    if (t != TK_IDENTIFIER) return t;
    // A symbol may be typed only once.
    if (lexer.token_symbol->value_type)
      fatal_errorf("type redeclaration for %s", lexer.token_symbol->name.data());
    lexer.token_symbol->value_type = type;
  }
}

}  // namespace

void rules_init() {
  elements.clear();
  rule_list = rule_list_tail = nullptr;
  midrule_count = 0;
  // Symbol number 0 is the end of input, which has no record.
  nsyms = 1;
  ntokens = nvars = nrules = nitems = 0;
  // This is the starting size; note_rule_line doubles it as rules are read.
  rule_line.assign(10, 0);
}

void rules_free() {
  elements.clear();
  rule_list = rule_list_tail = nullptr;
}

void scan_rules() {
  Symbol* lhs = nullptr;
  int t = next_token();
  // read_rule leaves t on the token after the rule, so that branch does not read another token.
  while (t != TK_TWO_PERCENTS && t != TK_END_OF_FILE) {
    switch (t) {
      case TK_IDENTIFIER:
      case TK_BAR:
        read_rule(t, lhs);
        break;
      case TK_TOKEN:
        declare_symbols(SC_TOKEN, SC_NONTERMINAL);
        t = next_token();
        break;
      case TK_NTERM:
        declare_symbols(SC_NONTERMINAL, SC_TOKEN);
        t = next_token();
        break;
      case TK_TYPE:
        t = declare_types_in_rules();
        break;
      case TK_UNION:
        copy_union();
        t = next_token();
        break;
      case TK_EXPECT:
        read_expect();
        t = next_token();
        break;
      case TK_START:
        declare_start();
        t = next_token();
        break;
      default:
        fatal_error("invalid input");
    }
  }
  // Fixes the default name here if neither %name nor %define did.
  assign_parser_name(nullptr);
  if (nsyms > model_limit())
    fatal_errorf("too many symbols (tokens plus nonterminals); maximum %d", model_limit());
  if (nrules == 0) fatal_error("no input grammar");
  all_symbols().for_each([](Symbol& symbol) {
    if (symbol.symbol_class != SC_UNKNOWN) return;
    fprintf(stderr, "symbol %s used, not defined as token, and no rules for it\n",
            symbol.name.data());
    // This fails the run without stopping it, so every undefined symbol is reported and still
    // given a nonterminal number.
    error_count = 1;
    make_nonterminal(&symbol);
  });
  // nsyms includes the end of input, so it ends up counted in ntokens.
  ntokens = nsyms - nvars;
}
