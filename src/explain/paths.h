// Ways through the automaton: the shortest way into every state, and the way back.
#pragma once

#include <vector>

// Per state: the state before it on a shortest path from state 0; -1 for state 0.
extern std::vector<int> access_parent;
// Per state: every state with a transition into it, ascending.
extern std::vector<std::vector<int>> state_predecessors;

// Fills both tables from lr0_successors, breadth first.
void find_access_paths();
// The states of a shortest path from state 0 to the state, both included.
std::vector<int> access_states(int state);
// The accessing symbols of the states of a path after its first, that is the symbols the
// parser has on its stack when it follows the path.
std::vector<int> path_symbols(const std::vector<int>& states);
// The state reached from the state on the symbol before resolution, or -1.
int successor_on(int state, int symbol);
