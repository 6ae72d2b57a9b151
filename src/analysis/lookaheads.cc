#include "analysis/lookaheads.h"

#include <algorithm>
#include <cstddef>

#include "analysis/bitset.h"
#include "analysis/derivations.h"
#include "analysis/lr0.h"
#include "analysis/relation.h"
#include "driver/diagnostics.h"
#include "reader/grammar.h"

int tokenset_words = 0;
std::vector<uint8_t> state_consistent;
std::vector<int> state_lookaheads;
std::vector<uint32_t> lookahead_sets;
std::vector<int> lookahead_rule;
int ngotos = 0;
std::vector<int> goto_start;
std::vector<int> goto_from;
std::vector<int> goto_to;

namespace {

// Follow sets of at most this many words keep all their words.
constexpr int kWholeSetWords = 16;

// The longest right side, for the path buffer of build_includes_and_lookback.
int max_rhs_length;
// One token set per goto: the direct reads, then the read set, finally the follow set.
// Follow sets of a grammar with many tokens hold a few nearby tokens each, so each set keeps
// only the words of its final extent: word w of goto g's set is
// follow_sets[follow_start[g] + w]. follow_words holds the words filled so far.
std::vector<uint32_t> follow_sets;
std::vector<ptrdiff_t> follow_start;
std::vector<RowWords> follow_words;
// Lookback edges as pairs: the follow set of lookback_goto[k] feeds lookahead row
// lookback_row[k].
std::vector<int> lookback_row;
std::vector<int> lookback_goto;
// The goto number of every transition on a nonterminal, by its position among the
// successors of its state: transition_gotos[transition_start[s] + k] for position k of
// state s (-1 for a transition on a token). Walks along the automaton know the position
// of each transition they take, so they need no search for its goto.
// transition_symbols[transition_start[s] + k] is the accessing symbol of that successor, so
// that searches for a symbol read one array.
std::vector<int> transition_start;
std::vector<int> transition_gotos;
std::vector<int> transition_symbols;

// A shift on a token is the first transition of a state that has one: successors are in
// ascending order of accessing symbol and tokens come first.
bool shifts_a_token(int state) {
  const std::vector<int>& shifts = shifts_of_state[state];
  return !shifts.empty() && state_symbol[shifts[0]] < ntokens;
}

bool shifts_error_token(int state) {
  for (int successor : shifts_of_state[state]) {
    if (state_symbol[successor] > error_token) return false;
    if (state_symbol[successor] == error_token) return true;
  }
  return false;
}

void compute_max_rhs_length() {
  max_rhs_length = 0;
  int length = 0;
  for (int i = 0; rule_items[i] != 0; ++i) {
    if (rule_items[i] > 0) {
      max_rhs_length = std::max(max_rhs_length, ++length);
    } else {
      length = 0;
    }
  }
}

void mark_consistent_states() {
  state_consistent.assign(nstates, 1);
  state_lookaheads.assign(nstates + 1, 0);
  int rows = 0;
  for (int s = 0; s < nstates; ++s) {
    state_lookaheads[s] = rows;
    const std::vector<int>& reductions = reductions_of_state[s];
    if (!reductions.empty() && (reductions.size() > 1 || shifts_a_token(s))) {
      state_consistent[s] = 0;
      rows += int(reductions.size());
    }
    if (shifts_error_token(s)) state_consistent[s] = 0;
  }
  state_lookaheads[nstates] = rows;
  lookahead_sets.assign(size_t(std::max(rows, 1)) * tokenset_words, 0);
  lookahead_rule.assign(std::max(rows, 1), 0);
  int row = 0;
  for (int s = 0; s < nstates; ++s)
    if (!state_consistent[s])
      for (int rule : reductions_of_state[s]) lookahead_rule[row++] = rule;
}

// Calls visit(symbol, target, position) for every goto of the state, from the last
// transition back to the first one on a nonterminal.
template <typename Visit>
void for_each_goto_of(int state, Visit visit) {
  const std::vector<int>& shifts = shifts_of_state[state];
  for (size_t k = shifts.size(); k-- > 0;) {
    int symbol = state_symbol[shifts[k]];
    if (symbol < ntokens) break;
    visit(symbol, shifts[k], int(k));
  }
}

int goto_at(int state, int position) {
  return transition_gotos[transition_start[state] + position];
}

void build_goto_index() {
  ngotos = 0;
  goto_start.assign(nsyms + 1, 0);
  for (int s = 0; s < nstates; ++s)
    for_each_goto_of(s, [](int symbol, int, int) {
      if (ngotos == model_limit()) limit_exceeded("gotos");
      ++ngotos;
      ++goto_start[symbol + 1];
    });
  for (int symbol = 0; symbol < nsyms; ++symbol) goto_start[symbol + 1] += goto_start[symbol];
  goto_from.assign(std::max(ngotos, 1), 0);
  goto_to.assign(std::max(ngotos, 1), 0);
  transition_start.assign(nstates + 1, 0);
  for (int s = 0; s < nstates; ++s)
    transition_start[s + 1] = transition_start[s] + int(shifts_of_state[s].size());
  transition_gotos.assign(transition_start[nstates], -1);
  transition_symbols.resize(transition_start[nstates]);
  for (int s = 0; s < nstates; ++s)
    for (size_t k = 0; k < shifts_of_state[s].size(); ++k)
      transition_symbols[transition_start[s] + k] = state_symbol[shifts_of_state[s][k]];
  std::vector<int> fill(goto_start.begin(), goto_start.end() - 1);
  for (int s = 0; s < nstates; ++s)
    for_each_goto_of(s, [&](int symbol, int target, int position) {
      int g = fill[symbol]++;
      goto_from[g] = s;
      goto_to[g] = target;
      transition_gotos[transition_start[s] + position] = g;
    });
}

// Calls visit(symbol, position) for every transition from the state that goto g leads to.
template <typename Visit>
void for_each_transition_after(int g, Visit visit) {
  const std::vector<int>& shifts = shifts_of_state[goto_to[g]];
  for (size_t k = 0; k < shifts.size(); ++k) visit(state_symbol[shifts[k]], int(k));
}

// The words of the direct reads of every goto go to follow_words; returns the reads
// relation: goto g reads the read set of the goto on a nullable nonterminal after it.
Relation build_reads() {
  Relation reads{std::vector<int>(ngotos + 1, 0), {}};
  follow_words.assign(std::max(ngotos, 1), RowWords{tokenset_words, 0});
  for (int g = 0; g < ngotos; ++g) {
    for_each_transition_after(g, [&](int symbol, int position) {
      if (symbol < ntokens) {
        RowWords& words = follow_words[g];
        words = {std::min(words.first, symbol / 32), std::max(words.end, symbol / 32 + 1)};
      } else if (nullable[symbol]) {
        reads.targets.push_back(goto_at(goto_to[g], position));
      }
    });
    reads.start[g + 1] = int(reads.targets.size());
  }
  return reads;
}

// Gives every follow set storage for the words of its final extent, found by propagating
// the words of the direct reads alone (for sets of a few words, for all words), and fills
// in the direct reads.
void init_follow_sets(const Relation& reads, const Relation& includes) {
  std::vector<RowWords> extent(follow_words.size(), RowWords{0, tokenset_words});
  // Sets of a few words are kept whole: finding the extents costs two more traversals.
  if (tokenset_words > kWholeSetWords) {
    extent = follow_words;
    unite_extents(reads, extent);
    unite_extents(includes, extent);
  }
  follow_start.assign(std::max(ngotos, 1), 0);
  ptrdiff_t size = 0;
  for (int g = 0; g < ngotos; ++g) {
    follow_start[g] = size - extent[g].first;
    size += std::max(0, extent[g].end - extent[g].first);
  }
  follow_sets.assign(std::max(size, ptrdiff_t{1}), 0);
  for (int g = 0; g < ngotos; ++g)
    for_each_transition_after(g, [&](int symbol, int) {
      if (symbol < ntokens)
        follow_sets[follow_start[g] + symbol / 32] |= uint32_t{1} << (symbol % 32);
    });
}

void add_lookback_edge(int state, int rule, int g) {
  for (int row = state_lookaheads[state]; row < state_lookaheads[state + 1]; ++row) {
    if (lookahead_rule[row] == rule) {
      lookback_row.push_back(row);
      lookback_goto.push_back(g);
      return;
    }
  }
  internal_error("add_lookback_edge");
}

// The position of the transition on a symbol among the successors of a state. Successors
// are sorted by accessing symbol and none is 0 before conflicts are resolved, so a binary
// search finds the one a linear search would.
int transition_on(int state, int symbol) {
  const int* first = transition_symbols.data() + transition_start[state];
  const int* last = transition_symbols.data() + transition_start[state + 1];
  const int* found = std::lower_bound(first, last, symbol);
  if (found == last || *found != symbol) internal_error("build_includes_and_lookback");
  return int(found - first);
}

// For the goto i on A from p: every rule of A is followed from p to the state q where it is
// reduced (a lookback edge when q needs lookaheads), and every nonterminal B at the end of
// the rule, followed only by nullable symbols, gets an edge from i to its goto, meaning
// that the follow set of that goto includes the follow set of i.
Relation build_includes_and_lookback() {
  Relation edges{std::vector<int>(ngotos + 1, 0), {}};
  // path[k]: the state before the k-th symbol of the rule; taken[k]: the position of the
  // transition on that symbol among the successors of path[k]
  std::vector<int> path(max_rhs_length + 1);
  std::vector<int> taken(max_rhs_length + 1);
  lookback_row.clear();
  lookback_goto.clear();
  for (int g = 0; g < ngotos; ++g) {
    int nonterminal = state_symbol[goto_to[g]];
    path[0] = goto_from[g];
    // The rule walked before from the same state and its length: a rule that begins with
    // the same symbols takes the same transitions (as the rules of an operator grammar do).
    const int* walked = nullptr;
    int walked_length = 0;
    for (const int* r = derivations[nonterminal]; *r >= 0; ++r) {
      const int* symbols = &rule_items[rule_rhs[*r]];
      int length = 0;
      while (length < walked_length && symbols[length] == walked[length]) ++length;
      for (; symbols[length] > 0; ++length) {
        taken[length] = transition_on(path[length], symbols[length]);
        path[length + 1] = shifts_of_state[path[length]][taken[length]];
      }
      walked = symbols;
      walked_length = length;
      if (!state_consistent[path[length]]) add_lookback_edge(path[length], *r, g);
      for (int k = length - 1; k >= 0; --k) {
        int symbol = rule_items[rule_rhs[*r] + k];
        if (symbol < ntokens) break;
        edges.targets.push_back(goto_at(path[k], taken[k]));
        if (!nullable[symbol]) break;
      }
    }
    edges.start[g + 1] = int(edges.targets.size());
  }
  return transpose_relation(edges, ngotos);
}

void collect_lookaheads() {
  for (size_t k = 0; k < lookback_row.size(); ++k) {
    uint32_t* row = lookahead_sets.data() + size_t(lookback_row[k]) * tokenset_words;
    int g = lookback_goto[k];
    for (int w = follow_words[g].first; w < follow_words[g].end; ++w)
      row[w] |= follow_sets[follow_start[g] + w];
  }
}

}  // namespace

int map_goto(int state, int symbol) {
  int low = goto_start[symbol];
  int high = goto_start[symbol + 1] - 1;
  while (low <= high) {
    int middle = (low + high) / 2;
    if (goto_from[middle] == state) return middle;
    if (goto_from[middle] < state)
      low = middle + 1;
    else
      high = middle - 1;
  }
  internal_error("map_goto");
}

void build_lookaheads() {
  tokenset_words = bitset_words(ntokens);
  compute_max_rhs_length();
  mark_consistent_states();
  build_goto_index();
  Relation reads = build_reads();
  Relation includes = build_includes_and_lookback();
  init_follow_sets(reads, includes);
  propagate_over_relation(reads, follow_sets, follow_start, follow_words);
  propagate_over_relation(includes, follow_sets, follow_start, follow_words);
  collect_lookaheads();
  lookback_row = {};
  lookback_goto = {};
  follow_sets = {};
  follow_start = {};
  follow_words = {};
  transition_start = {};
  transition_gotos = {};
  transition_symbols = {};
}

void collect_shifted_tokens(int state, uint32_t* tokens) {
  bitset_clear(tokens, tokenset_words);
  for (int successor : shifts_of_state[state]) {
    if (successor == 0) continue;
    int symbol = state_symbol[successor];
    if (symbol >= ntokens) break;
    bit_set(tokens, symbol);
  }
}
