#include "analysis/lr0.h"

#include <algorithm>
#include <cstdint>

#include "analysis/bitset.h"
#include "analysis/closure.h"
#include "driver/diagnostics.h"
#include "reader/grammar.h"

int nstates = 0;
int accept_state = 0;
std::vector<int> state_symbol;
StateLists core_of_state;
StateLists shifts_of_state;
StateLists reductions_of_state;

void StateLists::insert(int state, int position, int value) {
  items_.insert(start_[state] + position, value);
  for (size_t s = state + 1; s < start_.size(); ++s) ++start_[s];
}

namespace {

// Frees a vector's storage, which assigning {} would keep.
template <typename T>
void release(std::vector<T>& v) {
  std::vector<T>().swap(v);
}

// Equal kernels are found through the sum of their items. With up to 32767 states, a few
// thousand buckets keep the chains short; LARGE_TABLES grammars may have many more states.
constexpr int kHashBuckets = 4093;
constexpr int kLargeHashBuckets = 65521;

// The successor kernels of the state being processed, one buffer per symbol: the buffer of
// symbol s holds the items from kernel_begin[s] up to kernel_end[s]. Each buffer has room for
// every occurrence of its symbol in the right sides, the largest kernel it can receive.
std::vector<int> kernel_buffer;
std::vector<int*> kernel_begin;
std::vector<int*> kernel_end;
// The symbols with a successor kernel in the state being processed, and the successors, in
// their first nsuccessors entries. Both have room for every symbol and are written through
// plain indexes: a large grammar's states have hundreds of thousands of successors in all.
std::vector<int> successor_symbols;
std::vector<int> successors;
int nsuccessors = 0;
// A bit per symbol, all 0 between states.
std::vector<uint32_t> symbol_marks;
// Head state of each bucket (kernel item sum modulo kHashBuckets) and, per state, the next
// state of its bucket; -1 ends a chain. State 0 is never entered: no other kernel is empty.
std::vector<int> state_hash;
GrowingArray<int> next_in_bucket;
// Per state, the sum of its kernel items: most kernels of a chain differ in it, and
// comparing it spares comparing their items.
GrowingArray<uint32_t> kernel_sum;
// Per item, the state whose kernel is that item alone, -1 for none. Most successors in the
// middle of a rule have such a kernel (an operator grammar's states reach one per operator),
// and they are found here instead of through the buckets.
std::vector<int> single_item_state;
// The rules reduced in the state being processed.
std::vector<int> reduced_rules;
// The successors on the start symbol of every state but state 0, for the accepting split:
// recorded here, no search of all transitions is needed for it.
std::vector<int> start_successors;

int append_state(int symbol, std::span<const int> kernel) {
  if (nstates >= model_limit()) limit_exceeded("states");
  core_of_state.append(kernel);
  state_symbol.push_back(symbol);
  next_in_bucket.push_back(-1);
  kernel_sum.push_back(0);
  return nstates++;
}

int add_state(int symbol) {
  return append_state(symbol, {kernel_begin[symbol], kernel_end[symbol]});
}

// Kernels that get here are short and mostly equal; a loop costs less than a call to memcmp.
bool same_items(const int* a, const int* b, int length) {
  for (int k = 0; k < length; ++k)
    if (a[k] != b[k]) return false;
  return true;
}

// Every kernel item of a state has the accessing symbol just before its dot, so equal
// kernels have equal accessing symbols and the key can ignore the symbol.
int find_or_add_state(int symbol) {
  const int* kernel = kernel_begin[symbol];
  int length = int(kernel_end[symbol] - kernel);
  if (length == 1) {
    int& state = single_item_state[kernel[0]];
    if (state < 0) state = add_state(symbol);
    return state;
  }
  uint32_t sum = 0;  // wraps around in large grammars, which is harmless for a key
  for (int k = 0; k < length; ++k) sum += uint32_t(kernel[k]);
  int bucket = int(sum % state_hash.size());
  int last = -1;
  for (int s = state_hash[bucket]; s >= 0; last = s, s = next_in_bucket[s]) {
    if (kernel_sum[s] != sum) continue;
    std::span<const int> core = core_of_state[s];
    if (int(core.size()) == length && same_items(core.data(), kernel, length)) return s;
  }
  int state = add_state(symbol);
  kernel_sum[state] = sum;
  if (last < 0)
    state_hash[bucket] = state;
  else
    next_in_bucket[last] = state;
  return state;
}

void record_shifts() {
  shifts_of_state.append({successors.data(), size_t(nsuccessors)});
}

// Puts successor_symbols in ascending order. A state with many successors (an operator
// grammar's states have one per operator) has them marked in a bit set and read back in
// order, which costs less than sorting them.
void sort_successor_symbols() {
  // the closure's order often is the symbols' order already
  int* symbols = successor_symbols.data();
  if (std::is_sorted(symbols, symbols + nsuccessors)) return;
  if (nsuccessors <= 16) {
    std::sort(symbols, symbols + nsuccessors);
    return;
  }
  // the bounds are symbols, not words: a word index per symbol costs a signed division
  int lowest = nsyms;
  int highest = 0;
  for (int k = 0; k < nsuccessors; ++k) {
    int symbol = symbols[k];
    bit_set(symbol_marks.data(), symbol);
    lowest = std::min(lowest, symbol);
    highest = std::max(highest, symbol);
  }
  int* out = symbols;
  for (int w = lowest / 32; w <= highest / 32; ++w) {
    for_each_bit(symbol_marks[w], w, [&](int symbol) { *out++ = symbol; });
    symbol_marks[w] = 0;
  }
}

// One pass over the closure: the rules it reduces, and its successor kernels.
void collect_reductions_and_successor_kernels() {
  int* symbols = successor_symbols.data();
  int count = 0;
  reduced_rules.clear();
  for (int k = 0; k < closure_end; ++k) {
    int item = closure_items[k];
    int symbol = rule_items[item];
    if (symbol < 0) {
      reduced_rules.push_back(-symbol);
      continue;
    }
    if (symbol == 0) continue;
    int*& end = kernel_end[symbol];
    if (end == kernel_begin[symbol]) symbols[count++] = symbol;
    *end++ = item + 1;
  }
  nsuccessors = count;
  reductions_of_state.append(reduced_rules);
  sort_successor_symbols();
}

// A state with no kernel, made by hand for acceptance, with its one transition if any.
int append_accepting_state(int symbol, int successor) {
  int state = append_state(symbol, {});
  if (successor >= 0)
    shifts_of_state.append({&successor, 1});
  else
    shifts_of_state.append({});
  reductions_of_state.append({});
  return state;
}

bool entered_only_from_initial_state(int state) {
  return std::find(start_successors.begin(), start_successors.end(), state) ==
         start_successors.end();
}

// No rule mentions the end of input, so acceptance is built here: a transition on the start
// symbol from state 0 to a state whose transition on "$" leads to the final state, which
// leads to the termination state. The states made here obey the same limit as the others.
//
// note [accepting split]: when the start symbol begins a rule of state 0's closure, state 0
// already has a successor on it, which takes the transition on "$". That successor may also
// be entered from other states, with the start symbol nested inside a rule (in s: z | 'a' |
// 'b' w ; w: z 'd' ; z: s 'c' ; the kernel z: s . 'c' follows s after 'b' too); a transition
// on "$" there would accept 'b' 'a' at the end of input, inside an incomplete w. Such a
// successor is copied for state 0 instead: the copy has the same kernel, transitions and
// reductions, the transition on "$" first, and takes its place in state 0's transitions.
void add_accepting_states() {
  int on_start = -1;
  for (int successor : shifts_of_state[0]) {
    if (state_symbol[successor] >= start_sym) {
      if (state_symbol[successor] == start_sym) on_start = successor;
      break;
    }
  }
  if (on_start >= 0 && entered_only_from_initial_state(on_start)) {
    // "$" sorts before every other symbol
    shifts_of_state.insert(on_start, 0, nstates);
  } else if (on_start >= 0) {
    // copies: appending a stored list to its own store could move it while it is read
    std::span<const int> stored = shifts_of_state[on_start];
    std::vector<int> shifts(stored.begin(), stored.end());
    shifts.insert(shifts.begin(), nstates + 1);
    stored = reductions_of_state[on_start];
    std::vector<int> reductions(stored.begin(), stored.end());
    stored = core_of_state[on_start];
    int copy = append_state(start_sym, std::vector<int>(stored.begin(), stored.end()));
    shifts_of_state.append(shifts);
    reductions_of_state.append(reductions);
    std::span<int> initial = shifts_of_state[0];
    std::replace(initial.begin(), initial.end(), on_start, copy);
  } else {
    std::span<const int> initial = shifts_of_state[0];
    auto after = std::find_if(initial.begin(), initial.end(),
                              [](int s) { return state_symbol[s] > start_sym; });
    shifts_of_state.insert(0, int(after - initial.begin()), nstates);
    append_accepting_state(start_sym, nstates + 1);
  }
  int final_state = nstates;
  append_accepting_state(0, final_state + 1);
  accept_state = append_accepting_state(0, -1);
}

}  // namespace

void build_lr0_automaton() {
  nstates = 0;
  state_symbol.clear();
  core_of_state.clear();
  shifts_of_state.clear();
  reductions_of_state.clear();
  next_in_bucket.clear();
  kernel_sum.clear();
  state_hash.assign(settings.large_tables ? kLargeHashBuckets : kHashBuckets, -1);

  std::vector<int> occurrences(nsyms, 0);
  for (int i = 0; i < nitems; ++i)
    if (rule_items[i] > 0) ++occurrences[rule_items[i]];
  kernel_buffer.assign(nitems + 1, 0);
  kernel_begin.resize(nsyms);
  for (int s = 0, start = 0; s < nsyms; start += occurrences[s++])
    kernel_begin[s] = kernel_buffer.data() + start;
  kernel_end = kernel_begin;
  successor_symbols.assign(nsyms, 0);
  successors.assign(nsyms, 0);
  reduced_rules.reserve(nrules);
  start_successors.clear();
  single_item_state.assign(nitems, -1);
  symbol_marks.assign(bitset_words(nsyms), 0);
  prepare_closure(nitems);

  append_state(0, {});
  for (int state = 0; state < nstates; ++state) {
    close_item_set(core_of_state[state].data(), int(core_of_state[state].size()));
    collect_reductions_and_successor_kernels();
    const bool shifts_start = state > 0 && kernel_end[start_sym] != kernel_begin[start_sym];
    for (int k = 0; k < nsuccessors; ++k) {
      int symbol = successor_symbols[k];
      successors[k] = find_or_add_state(symbol);
      kernel_end[symbol] = kernel_begin[symbol];
    }
    if (shifts_start) {
      const int* symbols = successor_symbols.data();
      start_successors.push_back(
          successors[std::lower_bound(symbols, symbols + nsuccessors, start_sym) - symbols]);
    }
    record_shifts();
  }

  release_closure();
  release(kernel_buffer);
  release(kernel_begin);
  release(kernel_end);
  release(successor_symbols);
  release(successors);
  release(symbol_marks);
  release(state_hash);
  next_in_bucket.release();
  kernel_sum.release();
  release(single_item_state);
  release(reduced_rules);
  add_accepting_states();
  release(start_successors);
}
