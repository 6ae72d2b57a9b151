// What reading a grammar for explanation adds to the reader of pelko++: the rules' own
// lines, and an end to the streams the reader wrote.
#pragma once

#include <vector>

// Per rule number (entry 0 unused): the grammar line the rule stands on; a mid-rule action's
// rule has the line of its action.
extern std::vector<int> rule_source_line;

// Fills rule_source_line; runs between reading the grammar and removing useless symbols,
// while every rule still has its left side.
void record_rule_lines();
// Closes the streams the reader wrote, so that the exit path makes no file.
void close_generated_streams();
