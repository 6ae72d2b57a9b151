// The automaton as a Graphviz graph.
#pragma once

#include <cstdio>
#include <vector>

#include "explain/explanation.h"

// Every state with its kernel items, every transition labelled by its symbol, the states
// with a conflict marked. With around at 0 or more, only the states within that many
// transitions (either way) of a state with a listed conflict.
void write_dot_graph(FILE* out, const std::vector<Explanation>& explanations, int around);
// The same written to the file at path; a file that cannot be written ends the run with
// status 2.
void write_dot_file(const char* path, const std::vector<Explanation>& explanations, int around);
