// Reading a grammar for explanation: the same reader as pelko++, with every stream the reader
// writes sent nowhere, so that no file is made.
#pragma once

#include <vector>

// Per rule number (entry 0 unused): the grammar line the rule stands on; a mid-rule action's
// rule has the line of its action.
extern std::vector<int> rule_source_line;

// Opens input_path for reading and points the skeletons and the generated streams at the
// null device. A file that cannot be opened ends the run with status 2, as in pelko++.
void open_grammar_for_explaining();
// Fills rule_source_line; runs between reading the grammar and removing useless symbols,
// while every rule still has its left side.
void record_rule_lines();
// Closes the streams the reader wrote, so that the exit path makes no file.
void close_generated_streams();
