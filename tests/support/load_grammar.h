// Reads a grammar in-process, so that unit tests of later stages start from a real
// grammar model.
#pragma once

#include <cstdio>
#include <string>

// Runs read_grammar_file on text as the grammar file "test.y", with empty skeletons,
// fresh scratch streams for tables_out, actions_out and attrs_out, no header
// (defines_flag false, defines_out null) and the options as they are. Afterwards the
// grammar model (reader/grammar.h) is filled and the lexer stands after the second
// "%%". Can run any number of times in one process; each run replaces the last.
// A fatal error in the grammar ends the process, as in pelko++ itself; %semantic_parser
// needs the semantic skeleton's files and is not for this helper.
void load_grammar(const std::string& text);

// The whole content of a stream (rewound first, left at its end).
std::string stream_text(FILE* stream);
