/*
 * Performs one full read in a fixed order: reset the state, make the predefined symbols, scan the
 * declarations, scan the rules, pack, then free. Packing needs the counts and symbols that
 * scanning produced. flatten_rules needs the final numbers from number_symbols. The symbol table
 * and rule list may only be freed after both.
 */
#include "reader/reader.h"

#include "driver/diagnostics.h"
#include "driver/finish.h"
#include "driver/options.h"
#include "output/prologue.h"
#include "reader/declarations.h"
#include "reader/grammar.h"
#include "reader/lexer.h"
#include "reader/naming.h"
#include "reader/packing.h"
#include "reader/reader_state.h"
#include "reader/rules.h"
#include "reader/symbols.h"

ReaderState reader_state;

void read_grammar_file() {
  reader_state = ReaderState{};
  reader_state.quoted_input_path = line_file_name(options.input_path);
  settings = GrammarSettings{};
  // Only reading can find the error that fails a run without ending it.
  error_count = 0;
  naming_init();
  rules_init();

  lexer_init();
  symbol_table_init();

  // "error" is made before any declaration, with user number 256, just past the character codes.
  Symbol* error_symbol = lookup_symbol("error");
  error_symbol->symbol_class = SC_TOKEN;
  error_symbol->user_number = 256;
  reader_state.error_symbol = error_symbol;
  lookup_symbol("$illegal.")->symbol_class = SC_TOKEN;

  emit_banner();
  scan_declarations();
  emit_declaration_defines();
  scan_rules();
  // Recorded here because the lexer now stands at the end of the rules section.
  user_code_line = lexer.input_line;
  emit_rule_defines();
  number_symbols();
  flatten_rules();
  symbol_table_free();
  rules_free();
  // the symbols they named are gone
  reader_state.error_symbol = nullptr;
  reader_state.chosen_start = nullptr;
}
