// The declarations section: everything before the first "%%". Reading writes the start of
// the generated files as it goes.
#pragma once

#include "output/sink.h"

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
