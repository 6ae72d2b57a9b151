// The grammar reader's entry point: the whole of reading, from the grammar file to the
// grammar model (reader/grammar.h) and its settings.
#pragma once

// Reads the grammar file from its start to the end of the rules section and builds the
// grammar model; afterwards grammar_in stands right after the second "%%". Writes the
// banner and the prologue, the copied declarations and the token definitions to the
// temporary streams, and each action to actions_out. Starts from fresh reader state and
// default settings on every call.
void read_grammar_file();
