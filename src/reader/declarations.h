// The declarations section: everything before the first "%%", and the reader state the
// rules section shares. Reading writes the start of the generated files as it goes.
#pragma once

#include "reader/copying.h"
#include "reader/symbols.h"

// Reader state, reset by every read_grammar_file.
extern bool start_declared;   // %start has been read
extern Symbol* chosen_start;  // %start's symbol, else the first rule's left side
extern int last_precedence;   // the last precedence level handed out; levels count from 1
extern bool union_seen;       // %union has been read
extern Symbol* error_symbol;  // the predefined token "error"

// Reads the declarations section up to and including the first "%%".
void scan_declarations();

// The readers of single declarations, called right after the keyword. The rules
// section calls declare_symbols, declare_start, copy_union and read_expect too.
void declare_symbols(int symbol_class, int conflicting_class);
void declare_start();
void copy_union();
void read_expect();
// Copies the text after "%{" or "%header{" up to "%}"; a "%}" inside a literal or a
// comment does not end it.
void copy_block(const Sink& sink);
