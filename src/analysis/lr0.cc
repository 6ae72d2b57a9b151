#include "analysis/lr0.h"

#include <algorithm>
#include <cstdint>

#include "analysis/bitset.h"
#include "analysis/closure.h"
#include "analysis/filled_vector.h"
#include "analysis/release.h"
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

// Equal kernels are found through the sum of their items. With up to 32767 states, a few
// thousand buckets keep the chains short; LARGE_TABLES grammars may have many more states.
constexpr int kHashBuckets = 4093;
constexpr int kLargeHashBuckets = 65521;

// The successor kernels of the state being processed, one buffer per symbol: the buffer of
// symbol s holds the items from kernel_begin[s] up to kernel_end[s]. Each buffer has room for
// every occurrence of its symbol in the right sides, the largest kernel it can receive.
FilledVector<int> kernel_buffer;
std::vector<int*> kernel_begin;
std::vector<int*> kernel_end;
// A successor kernel that takes items from both the kernel and the added rules.
FilledVector<int> merged_kernel;
// The symbols that the kernel of the state being processed shifts on, in their first
// nkernel_symbols entries, and the successors of the state. Both have room for every symbol
// and are written through plain indexes: a large grammar's states have hundreds of thousands
// of successors in all.
std::vector<int> kernel_symbols;
int nkernel_symbols = 0;
std::vector<int> successors;
// A bit per symbol, all 0 between uses.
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
// note [repeated successors]: a state's successor on a symbol that only its added rules shift
// on depends on the added rules that begin with the symbol alone, and states that add all of
// them share it. In a grammar of many precedence levels each state after an operator adds
// every rule of the levels above and reaches the same states on their nonterminals, each
// with a kernel of a few items: such a kernel is compared with that of the state last found
// on the nonterminal before it is looked up. Only states with many symbols that their added
// rules alone shift on do so, and the array is made when the first one comes. Indexed by
// nonterminal - ntokens: that state, -1 for none.
constexpr int kRepeatedSuccessorSymbols = 8;
std::vector<int> last_successor_on;
// The rules reduced in the state being processed.
std::vector<int> reduced_rules;
// The successors on the start symbol of every state but state 0, for the accepting split:
// recorded here, no search of all transitions is needed for it. Some may be recorded twice.
std::vector<int> start_successors;
// The rules whose right side begins with symbol s, ascending: the first is
// first_rule_starting[s], the one after rule r is next_rule_starting[r]; -1 ends the list.
// first_rule_starting is the array that places the kernel buffers: some grammars have tens
// of thousands of tokens, and another array per symbol would cost its pages.
std::vector<int> first_rule_starting;
std::vector<int> next_rule_starting;

// note [shared successors]: a state's successor on a symbol that only its added rules (those
// its closure adds to the kernel) shift on depends on those rules alone. Many states of a
// large grammar add the same rules (every place that expects an expression adds the rules of
// the expressions) and so share most of their successors. A set of added rules met a second
// time is listed, with its successor symbols and the successor found on each, and states
// with that set build a kernel only for the symbols that their kernel shifts on too. A set
// met for the first time is not listed: the closure's items go into the kernel buffers, as
// most sets of a grammar without shared successors are met only once.
//
// The lists of a set of added rules, back to back from shared_lists[lists]: its empty rules,
// ascending; its successor symbols, ascending; and the successor on each symbol alone, -1
// until a state needs it. A state walks the symbols only to find its kernel's among them and
// takes the successors in between as they are; the successors on the start symbol, which the
// accepting split needs, are collected once at the end.
struct AddedRulesEntry {
  uint32_t hash;
  int first_word;  // the set's words, from shared_lists[words]
  int end_word;
  int words;
  int lists;
  int nempty;    // empty rules
  int nsymbols;  // successor symbols
  int next;      // the next entry of the hash bucket, -1 ends a chain
};
std::vector<AddedRulesEntry> added_rules_entries;
std::vector<int> added_rules_hash;  // a power of 2 of heads of bucket chains
// The entries' words and lists in one store; a grammar has few sets of added rules.
std::vector<int> shared_lists;
// The lists of a set being listed; the empty rules of one met for the first time.
std::vector<int> first_lists;
// The hashes of the sets of added rules met once, open addressed, 0 for a free slot. Most
// sets of a grammar without shared successors are met only once, and a set gets an entry
// only when its hash is met again.
std::vector<uint32_t> met_once;
int nmet_once = 0;

// note [shared kernel successors]: the successors of a state whose closure adds no rules
// depend on its kernel items that shift alone (none of them on the start symbol, which is a
// nonterminal). An operator grammar's states after "e OP e" shift on every operator and
// differ only in the item they reduce: hundreds of items alike. Such a list of shifting
// items met a second time is kept with its successors, and the states that have it later
// copy them. Short kernels are not looked up: for them the lookup would cost what it saves.
constexpr int kSharedKernelItems = 8;
struct ShiftingItemsEntry {
  uint32_t hash;
  int items;  // the shifting items, from shared_lists[items]
  int length;
  int successors;  // the successors, from shared_lists[successors], nsuccessors of them
  int nsuccessors;
  int next;  // the next entry of the hash bucket, -1 ends a chain
};
std::vector<ShiftingItemsEntry> shifting_entries;
// The states with kSharedKernelItems or more kernel items, ascending: the others, nearly
// all states, are not looked up, and are told apart by a compare.
std::vector<int> long_kernel_states;
std::vector<int> shifting_hash;  // a power of 2 of heads of bucket chains

int append_state(int symbol, std::span<const int> kernel) {
  if (nstates >= model_limit()) limit_exceeded("states");
  if (int(kernel.size()) >= kSharedKernelItems) long_kernel_states.push_back(nstates);
  core_of_state.append(kernel);
  state_symbol.push_back(symbol);
  next_in_bucket.push_back(-1);
  kernel_sum.push_back(0);
  return nstates++;
}

// Kernels that get here are short and mostly equal; a loop costs less than a call to memcmp.
bool same_items(const int* a, const int* b, int length) {
  for (int k = 0; k < length; ++k)
    if (a[k] != b[k]) return false;
  return true;
}

// Every kernel item of a state has the accessing symbol just before its dot, so equal
// kernels have equal accessing symbols and the key can ignore the symbol.
int find_or_add_by_sum(int symbol, const int* kernel, int length) {
  uint32_t sum = 0;  // wraps around in large grammars, which is harmless for a key
  for (int k = 0; k < length; ++k) sum += uint32_t(kernel[k]);
  int bucket = int(sum % state_hash.size());
  int last = -1;
  for (int s = state_hash[bucket]; s >= 0; last = s, s = next_in_bucket[s]) {
    if (kernel_sum[s] != sum) continue;
    std::span<const int> core = core_of_state[s];
    if (int(core.size()) == length && same_items(core.data(), kernel, length)) return s;
  }
  int state = append_state(symbol, {kernel, size_t(length)});
  kernel_sum[state] = sum;
  if (last < 0)
    state_hash[bucket] = state;
  else
    next_in_bucket[last] = state;
  return state;
}

// Single items, the most common kernels, are looked up inline.
inline int find_or_add_state(int symbol, const int* kernel, int length) {
  if (length != 1) return find_or_add_by_sum(symbol, kernel, length);
  int& state = single_item_state[kernel[0]];
  if (state < 0) state = append_state(symbol, {kernel, 1});
  return state;
}

// Of many symbols, at most this many after those in ascending order are put in their places
// one by one.
constexpr int kFewUnsortedSymbols = 4;

// Puts the first count symbols, ascending up to sorted_end, in ascending order. Many symbols
// (an operator grammar's states shift on one per operator) are marked in a bit set and read
// back in order, which costs less than sorting them; unless all but a few at the end are in
// order already, as the symbols of added rules often are (in a grammar of precedence levels,
// all but the token that the rule of the highest level begins with).
void sort_unsorted_symbols(int* symbols, int count, int* sorted_end) {
  if (count <= 16) {
    std::sort(symbols, symbols + count);
    return;
  }
  int* const end = symbols + count;
  if (end - sorted_end <= kFewUnsortedSymbols) {
    for (; sorted_end < end; ++sorted_end) {
      const int symbol = *sorted_end;
      int* place = std::upper_bound(symbols, sorted_end, symbol);
      std::copy_backward(place, sorted_end, sorted_end + 1);
      *place = symbol;
    }
    return;
  }
  // the bounds are symbols, not words: a word index per symbol costs a signed division
  int lowest = nsyms;
  int highest = 0;
  for (int k = 0; k < count; ++k) {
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

// The kernel's order often is the symbols' order already.
inline void sort_symbols(int* symbols, int count) {
  int* sorted_end = std::is_sorted_until(symbols, symbols + count);
  if (sorted_end != symbols + count) sort_unsorted_symbols(symbols, count, sorted_end);
}

// The kernel's reductions and its successor kernels, each kernel item advanced over its
// symbol into the buffer of that symbol. Returns whether an item has a nonterminal after its
// dot, that is, whether the closure adds rules.
bool collect_kernel_successors(std::span<const int> kernel) {
  int* symbols = kernel_symbols.data();
  int count = 0;
  int highest = 0;
  reduced_rules.clear();
  for (int item : kernel) {
    int symbol = rule_items[item];
    if (symbol < 0) {
      reduced_rules.push_back(-symbol);
      continue;
    }
    highest = std::max(highest, symbol);
    int*& end = kernel_end[symbol];
    if (end == kernel_begin[symbol]) symbols[count++] = symbol;
    *end++ = item + 1;
  }
  nkernel_symbols = count;
  sort_symbols(symbols, count);
  return highest >= ntokens;
}

uint32_t hash_words(const uint32_t* words, int first, int end) {
  uint32_t hash = uint32_t(first);
  for (int w = first; w < end; ++w) hash = (hash ^ words[w]) * 0x9E3779B1u + 0x7F4A7C15u;
  return hash;
}

// Fills first_rule_starting and next_rule_starting, once a set of added rules is met a second
// time: grammars without shared successors never need them.
void link_rules_by_first_symbol() {
  next_rule_starting.assign(nrules + 1, -1);
  for (int r = nrules; r > 0; --r) {
    if (rule_lhs[r] < 0 || rule_items[rule_rhs[r]] < 0) continue;
    int first = rule_items[rule_rhs[r]];
    next_rule_starting[r] = first_rule_starting[first];
    first_rule_starting[first] = r;
  }
}

// Fills first_lists with the empty rules and the successor symbols of a set of added rules
// met a second time (the symbols marked in a bit set and read back in order); returns the
// number of empty rules.
int list_added_rules(const AddedRules& added) {
  if (next_rule_starting.empty()) link_rules_by_first_symbol();
  first_lists.clear();
  first_lists.reserve(size_t(nrules) + size_t(nsyms));
  int lowest = nsyms;
  int highest = 0;
  for (int w = added.first_word; w < added.end_word; ++w) {
    for_each_bit(added.set[w], w, [&](int rule) {
      int symbol = rule_items[rule_rhs[rule]];
      if (symbol < 0) {
        first_lists.push_back(rule);
        return;
      }
      bit_set(symbol_marks.data(), symbol);
      lowest = std::min(lowest, symbol);
      highest = std::max(highest, symbol);
    });
  }
  int symbols = int(first_lists.size());
  for (int w = lowest / 32; w <= highest / 32 && lowest <= highest; ++w) {
    for_each_bit(symbol_marks[w], w, [&](int symbol) { first_lists.push_back(symbol); });
    symbol_marks[w] = 0;
  }
  return symbols;
}

// Whether no set of added rules with the hash was met before; remembers it.
bool first_meeting(uint32_t hash) {
  hash = std::max(hash, 1u);
  if (2 * (nmet_once + 1) > int(met_once.size())) {
    // twice the slots, the hashes put in again
    std::vector<uint32_t> old(met_once.size() * 2, 0);
    old.swap(met_once);
    for (uint32_t h : old)
      if (h != 0) {
        size_t k = h & (met_once.size() - 1);
        while (met_once[k] != 0) k = (k + 1) & (met_once.size() - 1);
        met_once[k] = h;
      }
  }
  size_t k = hash & (met_once.size() - 1);
  for (; met_once[k] != 0; k = (k + 1) & (met_once.size() - 1))
    if (met_once[k] == hash) return false;
  met_once[k] = hash;
  ++nmet_once;
  return true;
}

// A new entry for a set of added rules, listed; returns its number.
int add_entry(const AddedRules& added, uint32_t hash, int* link) {
  *link = int(added_rules_entries.size());
  AddedRulesEntry& entry = added_rules_entries.emplace_back();
  entry.hash = hash;
  entry.first_word = added.first_word;
  entry.end_word = added.end_word;
  entry.words = int(shared_lists.size());
  shared_lists.insert(shared_lists.end(), added.set + added.first_word, added.set + added.end_word);
  entry.nempty = list_added_rules(added);
  entry.nsymbols = int(first_lists.size()) - entry.nempty;
  entry.lists = int(shared_lists.size());
  shared_lists.insert(shared_lists.end(), first_lists.begin(), first_lists.end());
  shared_lists.resize(shared_lists.size() + entry.nsymbols, -1);
  entry.next = -1;
  if (added_rules_entries.size() > added_rules_hash.size()) {
    // twice the buckets, the chains rebuilt
    added_rules_hash.assign(added_rules_hash.size() * 2, -1);
    for (int e = 0; e < int(added_rules_entries.size()); ++e) {
      AddedRulesEntry& rehashed = added_rules_entries[e];
      int& head = added_rules_hash[rehashed.hash & (added_rules_hash.size() - 1)];
      rehashed.next = head;
      head = e;
    }
  }
  return int(added_rules_entries.size()) - 1;
}

// The entry of a set of added rules, listed and kept from its second meeting on; -1 the first
// time.
int find_added_rules(const AddedRules& added) {
  uint32_t hash = hash_words(added.set, added.first_word, added.end_word);
  int* link = &added_rules_hash[hash & (added_rules_hash.size() - 1)];
  for (; *link >= 0; link = &added_rules_entries[*link].next) {
    const AddedRulesEntry& entry = added_rules_entries[*link];
    if (entry.hash == hash && entry.first_word == added.first_word &&
        entry.end_word == added.end_word &&
        same_items(reinterpret_cast<const int*>(added.set + added.first_word),
                   shared_lists.data() + entry.words, added.end_word - added.first_word))
      return *link;
  }
  if (first_meeting(hash)) return -1;
  return add_entry(added, hash, link);
}

// Puts the start items of the added rules that begin with the symbol, advanced over it, into
// out; returns their end.
int* advance_added_rules(int symbol, const uint32_t* set, int* out) {
  for (int rule = first_rule_starting[symbol]; rule >= 0; rule = next_rule_starting[rule])
    if (bit_test(set, rule)) *out++ = rule_rhs[rule] + 1;
  return out;
}

// The successor on a symbol that both the kernel and the added rules shift on: the kernel's
// items, already in the symbol's buffer, merged with those of the added rules.
int find_or_add_mixed_state(int symbol, const uint32_t* set) {
  int* added_end = advance_added_rules(symbol, set, kernel_end[symbol]);
  int* kernel_part_end = kernel_end[symbol];
  int* out = std::merge(kernel_begin[symbol], kernel_part_end, kernel_part_end, added_end,
                        merged_kernel.data());
  return find_or_add_state(symbol, merged_kernel.data(), int(out - merged_kernel.data()));
}

// Merges the empty rules among a state's added rules into its kernel's reductions in
// reduced_rules, from the back, in place.
void merge_empty_rules(const int* empty_rules, int count) {
  int from_kernel = int(reduced_rules.size()) - 1;
  int from_added = count - 1;
  reduced_rules.resize(reduced_rules.size() + count);
  for (int out = int(reduced_rules.size()) - 1; from_added >= 0; --out) {
    if (from_kernel >= 0 && reduced_rules[from_kernel] > empty_rules[from_added])
      reduced_rules[out] = reduced_rules[from_kernel--];
    else
      reduced_rules[out] = empty_rules[from_added--];
  }
}

// Appends the state's reductions: those of its kernel and its added empty rules.
inline void record_reductions(const int* empty_rules, int count) {
  if (count > 0) merge_empty_rules(empty_rules, count);
  reductions_of_state.append(reduced_rules);
}

inline void note_start_successor(int state, int symbol, int successor) {
  if (symbol == start_sym && state > 0) start_successors.push_back(successor);
}

void record_successor(int state, int symbol, int successor, int position) {
  note_start_successor(state, symbol, successor);
  successors[position] = successor;
}

// The successor on a nonterminal for a kernel of more than one item, the state last found on
// it first (see note [repeated successors]).
int find_or_add_repeated_successor(int symbol, const int* kernel, int length) {
  int& last = last_successor_on[symbol - ntokens];
  if (last >= 0) {
    std::span<const int> core = core_of_state[last];
    if (int(core.size()) == length && same_items(core.data(), kernel, length)) return last;
  }
  return last = find_or_add_by_sum(symbol, kernel, length);
}

// Appends the state's successors on its symbols, whose kernels are in their buffers, and
// empties the buffers. With kRepeated, the successors on nonterminals are looked for among
// the last ones first (see note [repeated successors]). Inline: it is most of the work of
// most states.
template <bool kRepeated = false>
[[gnu::always_inline]] inline void record_buffered_successors(int state, const int* symbols,
                                                              int count) {
  for (int k = 0; k < count; ++k) {
    int symbol = symbols[k];
    int* begin = kernel_begin[symbol];
    const int length = int(kernel_end[symbol] - begin);
    record_successor(state, symbol,
                     kRepeated && length > 1 && symbol >= ntokens
                         ? find_or_add_repeated_successor(symbol, begin, length)
                         : find_or_add_state(symbol, begin, length),
                     k);
    kernel_end[symbol] = begin;
  }
  shifts_of_state.append({successors.data(), size_t(count)});
}

// The successors of a state whose added rules are met for the first time. Without lists,
// the start items of the added rules go into the buffers after the kernel's items, and the
// two are merged where both meet. Most sets of added rules of a grammar without shared
// successors are met only once.
void build_successors_directly(int state, const AddedRules& added) {
  int* symbols = kernel_symbols.data();
  int count = nkernel_symbols;
  // where the kernel's items end in its symbols' buffers, with successors as scratch
  for (int k = 0; k < count; ++k)
    successors[k] = int(kernel_end[symbols[k]] - kernel_begin[symbols[k]]);
  first_lists.clear();
  for (int w = added.first_word; w < added.end_word; ++w) {
    for_each_bit(added.set[w], w, [&](int rule) {
      int item = rule_rhs[rule];
      int symbol = rule_items[item];
      if (symbol < 0) {
        first_lists.push_back(rule);
        return;
      }
      int*& end = kernel_end[symbol];
      if (end == kernel_begin[symbol]) symbols[count++] = symbol;
      *end++ = item + 1;
    });
  }
  for (int k = 0; k < nkernel_symbols; ++k) {
    int* begin = kernel_begin[symbols[k]];
    int* middle = begin + successors[k];
    int* end = kernel_end[symbols[k]];
    if (middle == end) continue;
    int* merged_end = std::merge(begin, middle, middle, end, merged_kernel.data());
    std::copy(merged_kernel.data(), merged_end, begin);
  }
  record_reductions(first_lists.data(), int(first_lists.size()));
  sort_symbols(symbols, count);
  if (count - nkernel_symbols < kRepeatedSuccessorSymbols) {
    record_buffered_successors(state, symbols, count);
    return;
  }
  if (last_successor_on.empty()) last_successor_on.assign(nvars, -1);
  record_buffered_successors<true>(state, symbols, count);
}

// The hash of a kernel's shifting items, and their number; a number of 0 when the closure
// adds rules.
std::pair<uint32_t, int> hash_shifting_items(std::span<const int> kernel) {
  uint32_t hash = 0;
  int length = 0;
  for (int item : kernel) {
    int symbol = rule_items[item];
    if (symbol < 0) continue;
    if (symbol >= ntokens) return {0, 0};
    hash = (hash ^ uint32_t(item)) * 0x9E3779B1u + 0x7F4A7C15u;
    ++length;
  }
  return {hash, length};
}

// Whether the kernel's shifting items are the items; collects its reductions on the way.
bool same_shifting_items(std::span<const int> kernel, const int* items) {
  reduced_rules.clear();
  for (int item : kernel) {
    int symbol = rule_items[item];
    if (symbol < 0)
      reduced_rules.push_back(-symbol);
    else if (item != *items++)
      return false;
  }
  return true;
}

// Gives a state whose kernel's shifting items were kept the successors kept with them (see
// note [shared kernel successors]); false for any other state. Sets keep when the state's
// items are met a second time and are to be kept.
bool copy_shared_kernel_successors(std::span<const int> kernel, bool& keep) {
  auto [hash, length] = hash_shifting_items(kernel);
  if (length < kSharedKernelItems) return false;
  int* link = &shifting_hash[hash & (shifting_hash.size() - 1)];
  for (; *link >= 0; link = &shifting_entries[*link].next) {
    const ShiftingItemsEntry& entry = shifting_entries[*link];
    if (entry.hash != hash || entry.length != length ||
        !same_shifting_items(kernel, shared_lists.data() + entry.items))
      continue;
    reductions_of_state.append(reduced_rules);
    shifts_of_state.append({shared_lists.data() + entry.successors, size_t(entry.nsuccessors)});
    return true;
  }
  // the salt keeps these hashes apart from those of the sets of added rules
  keep = !first_meeting(hash ^ 0x5A5A5A5Au);
  return false;
}

// Keeps the shifting items of a state's kernel with its successors, count of them, still in
// successors.
void keep_shifting_items(int state, int count) {
  std::span<const int> kernel = core_of_state[state];
  auto [hash, length] = hash_shifting_items(kernel);
  ShiftingItemsEntry& entry = shifting_entries.emplace_back();
  entry.hash = hash;
  entry.length = length;
  entry.items = int(shared_lists.size());
  for (int item : kernel)
    if (rule_items[item] >= 0) shared_lists.push_back(item);
  entry.successors = int(shared_lists.size());
  entry.nsuccessors = count;
  shared_lists.insert(shared_lists.end(), successors.begin(), successors.begin() + count);
  int& head = shifting_hash[hash & (shifting_hash.size() - 1)];
  entry.next = head;
  head = int(shifting_entries.size()) - 1;
  if (shifting_entries.size() > shifting_hash.size()) {
    // twice the buckets, the chains rebuilt
    shifting_hash.assign(shifting_hash.size() * 2, -1);
    for (int e = 0; e < int(shifting_entries.size()); ++e) {
      int& rehashed_head = shifting_hash[shifting_entries[e].hash & (shifting_hash.size() - 1)];
      shifting_entries[e].next = rehashed_head;
      rehashed_head = e;
    }
  }
}

// The successor on the symbol at the position among the successor symbols of a set of added
// rules, made of those rules alone, when a state first needs it. Out of line: most states find
// their successors made already, and the loop that takes them stays short.
[[gnu::noinline]] int find_successor_alone(const AddedRulesEntry& entry, const uint32_t* set,
                                           int position) {
  int symbol = shared_lists[entry.lists + entry.nempty + position];
  int* begin = kernel_begin[symbol];
  int* end = advance_added_rules(symbol, set, begin);
  return shared_lists[entry.lists + entry.nempty + entry.nsymbols + position] =
             find_or_add_state(symbol, begin, int(end - begin));
}

// The successors and reductions of a state: its kernel's successor kernels merged with the
// shared successors of its added rules (see note [shared successors]), in symbol order, so
// new states are numbered as they are met in that order.
void build_successors(int state) {
  std::span<const int> kernel = core_of_state[state];
  const int* symbols = kernel_symbols.data();
  // only the initial state's kernel is empty, and its closure adds the start symbol's rules
  AddedRules added = {nullptr, 0, 0};
  AddedRulesEntry* entry = nullptr;
  if (collect_kernel_successors(kernel) || state == 0) {
    added = rules_added_to(kernel.data(), int(kernel.size()));
    if (added.first_word < added.end_word) {
      int listed = find_added_rules(added);
      if (listed < 0) {
        build_successors_directly(state, added);
        return;
      }
      entry = &added_rules_entries[listed];
    }
  }
  const int* lists = entry ? shared_lists.data() + entry->lists : nullptr;
  record_reductions(lists, entry ? entry->nempty : 0);
  if (!entry || entry->nsymbols == 0) {
    // no added rules, or none that shift: the kernel's successors alone
    record_buffered_successors(state, symbols, nkernel_symbols);
    return;
  }
  const int nshared = entry->nsymbols;
  const int* shared_symbols = lists + entry->nempty;
  const int* alone = shared_symbols + nshared;
  int* out = successors.data();
  for (int next = 0, k = 0;; ++next) {
    // the run of symbols that only the added rules shift on, up to the kernel's next one
    const int limit = next < nkernel_symbols ? symbols[next] : nsyms;
    for (; k < nshared && shared_symbols[k] < limit; ++k) {
      int successor = alone[k];
      if (successor < 0) successor = find_successor_alone(*entry, added.set, k);
      *out++ = successor;
    }
    if (next == nkernel_symbols) break;
    int symbol = limit;
    int successor;
    if (k < nshared && shared_symbols[k] == symbol) {
      ++k;
      successor = find_or_add_mixed_state(symbol, added.set);
    } else {
      successor = find_or_add_state(symbol, kernel_begin[symbol],
                                    int(kernel_end[symbol] - kernel_begin[symbol]));
    }
    kernel_end[symbol] = kernel_begin[symbol];
    note_start_successor(state, symbol, successor);
    *out++ = successor;
  }
  shifts_of_state.append({successors.data(), size_t(out - successors.data())});
}

// Records the successors on the start symbol that states took from the lists of their added
// rules, which build_successors leaves out. Every one made was taken by a state other than
// state 0, whose set of added rules is always met first.
void record_shared_start_successors() {
  for (const AddedRulesEntry& entry : added_rules_entries) {
    const int* symbols = shared_lists.data() + entry.lists + entry.nempty;
    const int* found = std::find(symbols, symbols + entry.nsymbols, start_sym);
    if (found != symbols + entry.nsymbols && found[entry.nsymbols] >= 0)
      start_successors.push_back(found[entry.nsymbols]);
  }
}

// The successors and reductions of a state with a long kernel, copied when its shifting
// items are kept (see note [shared kernel successors]).
void build_long_kernel_state(int state) {
  std::span<const int> kernel = core_of_state[state];
  bool keep = false;
  if (copy_shared_kernel_successors(kernel, keep)) return;
  build_successors(state);
  if (keep) keep_shifting_items(state, int(shifts_of_state[state].size()));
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

  std::vector<int>& occurrences = first_rule_starting;
  occurrences.assign(nsyms, 0);
  for (int i = 0; i < nitems; ++i)
    if (rule_items[i] > 0) ++occurrences[rule_items[i]];
  // items are written into the buffers before they are read
  kernel_buffer.resize(nitems + 1);
  kernel_begin.resize(nsyms);
  int most_occurrences = 0;
  for (int s = 0, start = 0; s < nsyms; ++s) {
    kernel_begin[s] = kernel_buffer.data() + start;
    start += occurrences[s];
    most_occurrences = std::max(most_occurrences, occurrences[s]);
    first_rule_starting[s] = -1;
  }
  kernel_end = kernel_begin;
  merged_kernel.resize(most_occurrences + 1);
  next_rule_starting.clear();
  kernel_symbols.assign(nsyms, 0);
  successors.assign(nsyms, 0);
  reduced_rules.reserve(nrules);
  start_successors.clear();
  single_item_state.assign(nitems, -1);
  last_successor_on.clear();
  symbol_marks.assign(bitset_words(nsyms), 0);
  added_rules_entries.clear();
  added_rules_hash.assign(16, -1);
  met_once.assign(64, 0);
  shifting_entries.clear();
  long_kernel_states.clear();
  shifting_hash.assign(16, -1);
  nmet_once = 0;
  shared_lists.clear();
  first_lists.clear();
  // the automaton builds no closure item lists, it takes the added rules alone
  prepare_closure(0);

  append_state(0, {});
  for (int state = 0, next_long = 0; state < nstates; ++state) {
    if (next_long < int(long_kernel_states.size()) && long_kernel_states[next_long] == state) {
      ++next_long;
      build_long_kernel_state(state);
    } else {
      build_successors(state);
    }
  }
  record_shared_start_successors();

  release_closure();
  release(kernel_buffer);
  release(kernel_begin);
  release(kernel_end);
  release(merged_kernel);
  release(kernel_symbols);
  release(successors);
  release(symbol_marks);
  release(state_hash);
  next_in_bucket.release();
  kernel_sum.release();
  release(single_item_state);
  release(last_successor_on);
  release(reduced_rules);
  release(next_rule_starting);
  release(added_rules_entries);
  release(added_rules_hash);
  release(shared_lists);
  release(first_lists);
  release(met_once);
  release(shifting_entries);
  release(shifting_hash);
  add_accepting_states();
  release(start_successors);
  release(first_rule_starting);
  release(long_kernel_states);
}
