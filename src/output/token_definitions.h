// The named tokens with their numbers, in the four forms the skeletons place: macros,
// static members of the parser class, enumerators and the members' definitions.
#pragma once

// Called by number_symbols while the symbol records still exist: parser sections 6 to
// 10 and, with -d, header sections 6 to 9, each form of the list after its section.
void emit_token_definitions();
