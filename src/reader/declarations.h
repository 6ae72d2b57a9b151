// The grammar reader's driver and the declarations section: everything before the
// first "%%". Reading writes the start of the generated files as it goes.
#pragma once

#include "reader/copying.h"
#include "reader/symbols.h"

// Reader state, reset by every read_grammar_file.
extern bool start_declared;        // %start has been read
extern Symbol* chosen_start;       // %start's symbol, else the first rule's left side
extern int last_precedence;        // the last precedence level handed out; levels count from 1
extern bool union_seen;            // %union has been read
extern bool pure_parser_flag;      // %pure_parser: the parser file defines YY_name_PURE
extern bool semantic_parser_flag;  // %semantic_parser: guards and the semantic skeleton
extern Symbol* error_symbol;       // the predefined token "error"
// %expect's number of shift/reduce conflicts the grammar's author expects; 0 for none.
extern int expected_sr_conflicts;

// Reads the grammar file from its start to the end of the rules section and builds the
// grammar model; afterwards grammar_in stands right after the second "%%". Writes the
// banner and the prologue, the copied declarations and the token definitions to the
// temporary streams, and each action to actions_out.
void read_grammar_file();

// The readers of single declarations, called right after the keyword. The rules
// section calls declare_symbols, declare_start, copy_union and read_expect too.
void declare_symbols(int symbol_class, int conflicting_class);
void declare_start();
void copy_union();
void read_expect();
// Copies the text after "%{" or "%header{" up to "%}"; a "%}" inside a literal or a
// comment does not end it.
void copy_block(const Sink& sink);
