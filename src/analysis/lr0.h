// The LR(0) automaton. States are kept in arrays indexed by state number rather than in
// linked records; every order the rest of the generator relies on is the state order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "analysis/growing_array.h"

extern int nstates;       // states, the accepting states included
extern int accept_state;  // the termination state, nstates - 1

// Per state, indexed 0 .. nstates-1:
// the symbol every transition into the state is made on (0 for state 0, the final and the
// termination state);
extern std::vector<int> state_symbol;
// Lists of ints, one per state, stored back to back: a large grammar has tens of thousands
// of states, and a vector each would cost an allocation each.
class StateLists {
 public:
  std::span<int> operator[](int state) {
    return {items_.data() + start_[state], items_.data() + start_[state + 1]};
  }
  std::span<const int> operator[](int state) const {
    return {items_.data() + start_[state], items_.data() + start_[state + 1]};
  }
  size_t size() const { return start_.size() - 1; }
  void clear() {
    items_.clear();
    start_.assign(1, 0);
  }
  // Room for the lists of that many states.
  void reserve(int states) { start_.reserve(size_t(states) + 1); }
  // Adds the list of the next state, which must not be stored here already. Inline: the
  // automaton appends three short lists per state, and a list of one, the most common, is
  // stored without a call to copy it.
  [[gnu::always_inline]] void append(std::span<const int> list) {
    if (list.size() == 1)
      items_.push_back(list[0]);
    else if (!list.empty())
      items_.append(list);
    start_.push_back(int(items_.size()));
  }
  // Puts the value into the state's list before its entry at the position.
  void insert(int state, int position, int value);

 private:
  GrowingArray<int> items_;
  std::vector<int> start_ = {0};
};

// the kernel items in ascending order (empty for state 0 and the states added for acceptance,
// except a copy of state 0's successor on the start symbol: see note [accepting split] in
// lr0.cc);
extern StateLists core_of_state;
// the successor states in ascending order of their accessing symbols, so shifts on tokens
// come before gotos; empty when the state has no transition. Conflict resolution replaces a
// removed shift by 0 and keeps the length, so every reader skips 0 entries;
extern StateLists shifts_of_state;
// the rules reduced in the state, ascending; empty when there is none.
extern StateLists reductions_of_state;

// Builds all of the above, ending with the accepting states.
void build_lr0_automaton();
