/*
 * A breadth-first search from state 0 over lr0_successors fills two tables: access_parent, a tree
 * of shortest paths, and state_predecessors, the reverse edges. access_states follows the parent
 * chain back to state 0, and path_symbols turns such a list of states into stack symbols.
 * successor_on finds a single transition by binary search. find_access_paths must run before
 * access_states.
 */
#include "explain/paths.h"

#include <algorithm>

#include "analysis/lr0.h"
#include "explain/conflict_list.h"

std::vector<int> access_parent;
std::vector<std::vector<int>> state_predecessors;

void find_access_paths() {
  access_parent.assign(nstates, -1);
  state_predecessors.assign(nstates, {});
  std::vector<char> reached(nstates, 0);
  std::vector<int> queue{0};
  reached[0] = 1;
  // The loop indexes by position because push_back may reallocate the queue. Breadth-first order
  // makes the first state to reach a successor lie on a shortest path to it.
  for (size_t next = 0; next < queue.size(); ++next) {
    int state = queue[next];
    for (int successor : lr0_successors[state]) {
      // A predecessor is recorded for every edge, even into states already reached, so duplicates
      // are removed below.
      state_predecessors[successor].push_back(state);
      if (reached[successor]) continue;
      reached[successor] = 1;
      access_parent[successor] = state;
      queue.push_back(successor);
    }
  }
  for (std::vector<int>& predecessors : state_predecessors) {
    std::sort(predecessors.begin(), predecessors.end());
    predecessors.erase(std::unique(predecessors.begin(), predecessors.end()), predecessors.end());
  }
}

std::vector<int> access_states(int state) {
  std::vector<int> states;
  // The loop stops at the -1 parent of state 0. For example, parents 5 → 2 → 0 give [0, 2, 5].
  for (int s = state; s >= 0; s = access_parent[s]) states.push_back(s);
  std::reverse(states.begin(), states.end());
  return states;
}

std::vector<int> path_symbols(const std::vector<int>& states) {
  std::vector<int> symbols;
  // The first state is skipped, so a path of n states gives n - 1 symbols.
  for (size_t i = 1; i < states.size(); ++i) symbols.push_back(state_symbol[states[i]]);
  return symbols;
}

int successor_on(int state, int symbol) {
  // successors are in ascending order of their accessing symbols
  std::span<const int> successors = lr0_successors[state];
  // The comparator looks at each successor's accessing symbol. A missing symbol gives -1.
  auto found = std::lower_bound(successors.begin(), successors.end(), symbol,
                                [](int s, int value) { return state_symbol[s] < value; });
  if (found == successors.end() || state_symbol[*found] != symbol) return -1;
  return *found;
}
