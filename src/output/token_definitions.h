// The named tokens with their numbers, in the four forms the skeletons place: macros,
// static members of the parser class, enumerators and the members' definitions.
#pragma once

#include <cstdio>

// Called by number_symbols while the symbol records still exist: parser sections 6 to
// 10 and, with -d, header sections 6 to 9, each form of the list after its section.
void emit_token_definitions();
// One line per listed token (neither a character literal, "error", nor a name with a
// "."), in creation order, format taking the name at its "%s" and the user number (or
// the internal number) at its "%d", its only conversions; then one newline.
void emit_token_list(FILE* out, const char* format, bool internal_number);
