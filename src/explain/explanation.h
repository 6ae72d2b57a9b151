// Everything said about one conflict, gathered once for every form of output.
#pragma once

#include <string>
#include <vector>

#include "explain/conflict_list.h"
#include "explain/example_search.h"

struct Explanation {
  Conflict conflict;
  std::vector<int> path;  // a shortest sequence of symbols from the start into the state
  Example example;
  std::vector<std::string> suggestion;  // empty when there is nothing to suggest
};

// The totals that decide the exit status.
struct ConflictTotals {
  int shift_reduce = 0;
  int reduce_reduce = 0;
  int expected = 0;  // %expect, 0 without it
};

// Explains each conflict, searching for an example at most seconds for each.
std::vector<Explanation> explain_conflicts(const std::vector<Conflict>& conflicts, double seconds);
ConflictTotals total_conflicts(const std::vector<Conflict>& conflicts);
// The grammar has unresolved conflicts beyond %expect.
bool beyond_expectation(const ConflictTotals& totals);
// The actions that compete, reduce or shift, with the rule and the item each comes from.
struct Competitor {
  const char* action;  // "reduce" or "shift"
  int rule;
  int item;
};
std::vector<Competitor> competitors(const Conflict& conflict);
// The symbols' names separated by blanks.
std::string symbols_text(const std::vector<int>& symbols);
