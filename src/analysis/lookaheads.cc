#include "analysis/lookaheads.h"

#include <algorithm>
#include <cstddef>
#include <span>

#include "analysis/bitset.h"
#include "analysis/derivations.h"
#include "analysis/growing_array.h"
#include "analysis/lr0.h"
#include "analysis/relation.h"
#include "analysis/release.h"
#include "driver/diagnostics.h"
#include "reader/grammar.h"

int tokenset_words = 0;
std::vector<uint8_t> state_consistent;
std::vector<int> state_lookaheads;
std::vector<uint32_t> lookahead_sets;
std::vector<int> lookahead_rule;
int ngotos = 0;
std::vector<int> goto_start;
FilledVector<int> goto_from;
FilledVector<int> goto_to;

namespace {

// Follow sets of at most this many words keep all their words.
constexpr int kWholeSetWords = 16;

// The longest right side, for the path buffers of build_includes_and_lookback.
int max_rhs_length;
// One token set per element (see nfollow): the direct reads, then the read set, finally the
// follow set.
// Follow sets of a grammar with many tokens hold a few nearby tokens each, so each set keeps
// only the words of its final extent: word w of goto g's set is
// follow_sets[follow_start[g] + w]. follow_words holds the words filled so far. Sets of a
// few words (whole_sets) keep all of them, back to back, and have neither array: for them
// both would cost more memory than the sets.
std::vector<uint32_t> follow_sets;
FilledVector<ptrdiff_t> follow_start;
std::vector<RowWords> follow_words;
bool whole_sets;
// The goto from the first state of each path that the walks back along the rules take, in
// the order they take them. A path gives a lookback edge and includes edges, all to its goto,
// so both kinds of edge name runs of this one array rather than copies of it.
GrowingArray<int> path_gotos;
// Lookback edges, grouped by row: the follow sets of path_gotos[k] for k from run.begin up to,
// not including, run.end feed lookahead row run.row.
struct LookbackRun {
  int row;
  int begin;
  int end;
};
std::vector<LookbackRun> lookback_runs;
// Every goto that some row looks back to, once: only their follow sets, and those of the
// gotos they include, are needed.
std::vector<int> looked_back;
// The elements that have follow sets: the gotos, then one for each walk that rows or gotos
// share (see note [shared walks]), which includes the gotos the walk takes. Elements are
// numbered as the gotos, from ngotos on.
int nfollow;
// The goto numbers of the transitions on nonterminals, state by state, each state's in the
// order of its successors: those of state s are state_gotos[gotos_before[s] ..
// gotos_before[s + 1] - 1], and they are its last successors. Walks along the automaton
// know the position of each transition they take, so they need no search for its goto.
// Most transitions of a large grammar are on tokens: a list of gotos alone takes a
// fraction of the memory of an entry per transition.
std::vector<int> gotos_before;
FilledVector<int> state_gotos;
int ntransitions;

// A shift on a token is the first transition of a state that has one: successors are in
// ascending order of accessing symbol and tokens come first.
bool shifts_a_token(int state) {
  std::span<const int> shifts = shifts_of_state[state];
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
    std::span<const int> reductions = reductions_of_state[s];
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
  std::span<const int> shifts = shifts_of_state[state];
  for (size_t k = shifts.size(); k-- > 0;) {
    int symbol = state_symbol[shifts[k]];
    if (symbol < ntokens) break;
    visit(symbol, shifts[k], int(k));
  }
}

// The number of the state's transitions on tokens, which come before its gotos.
int token_transitions(int state) {
  return int(shifts_of_state[state].size()) - (gotos_before[state + 1] - gotos_before[state]);
}

// The goto of the transition at the position, which must be on a nonterminal.
int goto_at(int state, int position) {
  return state_gotos[gotos_before[state + 1] - (int(shifts_of_state[state].size()) - position)];
}

void build_goto_index() {
  ngotos = 0;
  ntransitions = 0;
  goto_start.assign(nsyms + 1, 0);
  gotos_before.assign(nstates + 1, 0);
  for (int s = 0; s < nstates; ++s) {
    for_each_goto_of(s, [](int symbol, int, int) {
      if (ngotos == model_limit()) limit_exceeded("gotos");
      ++ngotos;
      ++goto_start[symbol + 1];
    });
    gotos_before[s + 1] = ngotos;
    ntransitions += int(shifts_of_state[s].size());
  }
  for (int symbol = 0; symbol < nsyms; ++symbol) goto_start[symbol + 1] += goto_start[symbol];
  // each is filled in below
  goto_from.resize(std::max(ngotos, 1));
  goto_to.resize(std::max(ngotos, 1));
  state_gotos.resize(std::max(ngotos, 1));
  std::vector<int> fill(goto_start.begin(), goto_start.end() - 1);
  for (int s = 0; s < nstates; ++s) {
    // the last goto of the state is its last successor
    const int after = gotos_before[s + 1] - int(shifts_of_state[s].size());
    for_each_goto_of(s, [&](int symbol, int target, int position) {
      int g = fill[symbol]++;
      goto_from[g] = s;
      goto_to[g] = target;
      state_gotos[after + position] = g;
    });
  }
}

// The words of the direct reads of every goto go to follow_words, unless whole_sets;
// returns the reads relation: goto g reads the read set of the goto on a nullable
// nonterminal after it. Without nullable nonterminals, as in many grammars, no goto reads
// another's set, and for whole_sets the gotos need not be visited: the relation is left
// without lists.
Relation build_reads() {
  if (whole_sets && std::find(nullable.begin() + ntokens, nullable.end(), 1) == nullable.end())
    return {};
  Relation reads{std::vector<int>(ngotos + 1, 0), {}};
  if (!whole_sets) follow_words.assign(std::max(ngotos, 1), RowWords{tokenset_words, 0});
  for (int g = 0; g < ngotos; ++g) {
    const int state = goto_to[g];
    std::span<const int> shifts = shifts_of_state[state];
    // The transitions on tokens come first, in ascending order of symbol: their words run
    // from the first one's to the last one's.
    int k = token_transitions(state);
    if (k > 0 && !whole_sets)
      follow_words[g] = {state_symbol[shifts[0]] / 32, state_symbol[shifts[k - 1]] / 32 + 1};
    for (; k < int(shifts.size()); ++k)
      if (nullable[state_symbol[shifts[k]]]) reads.targets.push_back(goto_at(state, k));
    reads.start[g + 1] = int(reads.targets.size());
  }
  return reads;
}

// Where word 0 of goto g's follow set would be in follow_sets.
ptrdiff_t follow_set_start(int g) {
  return whole_sets ? ptrdiff_t(g) * tokenset_words : follow_start[g];
}

// Gives every follow set storage for the words of its final extent, found by propagating
// the words of the direct reads alone (for whole_sets, for all words), and fills in the
// direct reads. Sets that no row needs stop at their read sets.
void init_follow_sets(const Relation& reads, const Relation& includes) {
  ptrdiff_t size = ptrdiff_t(nfollow) * tokenset_words;
  if (!whole_sets) {
    std::vector<RowWords> extent = follow_words;
    if (!reads.targets.empty()) unite_extents(reads, extent);
    unite_extents(includes, extent, &looked_back);
    follow_start.resize(std::max(nfollow, 1));
    size = 0;
    for (int g = 0; g < nfollow; ++g) {
      follow_start[g] = size - extent[g].first;
      size += std::max(0, extent[g].end - extent[g].first);
    }
  }
  follow_sets.assign(std::max(size, ptrdiff_t{1}), 0);
  for (int g = 0; g < ngotos; ++g) {
    std::span<const int> shifts = shifts_of_state[goto_to[g]];
    const ptrdiff_t start = follow_set_start(g);
    for (int k = 0, end = token_transitions(goto_to[g]); k < end; ++k) {
      // unsigned: a signed division by 32 takes a correction for negative numbers
      const unsigned token = unsigned(state_symbol[shifts[k]]);
      follow_sets[start + token / 32] |= uint32_t{1} << (token % 32);
    }
  }
}

// States entered by at least this many transitions are checked for walks through them (see
// build_entries): a check reads the state's kernel, which costs more than a few entries.
constexpr int kManyEntries = 32;

// Whether a walk back along a rule can come to the state after the rule's first symbol: such
// a state holds the rule in its kernel, and a rule is walked back when a state that reduces
// it needs lookaheads or when it ends in a nonterminal. The state must have an entry, so that
// its kernel items are past their rules' first symbols; a state without a kernel (an
// accepting one) counts as walked through. is_row_rule, the rules that rows reduce, is filled
// at the first call. Cold: few states are entered by many transitions.
__attribute__((noinline, cold)) bool walked_through(int state, std::vector<uint8_t>& is_row_rule) {
  if (is_row_rule.empty()) {
    is_row_rule.assign(size_t(nrules) + 1, 0);
    for (int rule : lookahead_rule) is_row_rule[rule] = 1;
  }
  std::span<const int> kernel = core_of_state[state];
  if (kernel.empty()) return true;
  for (int item : kernel) {
    int end = item;
    while (rule_items[end] > 0) ++end;
    if (is_row_rule[-rule_items[end]] || rule_items[end - 1] >= ntokens) return true;
  }
  return false;
}

// The transitions into each state, as a relation over states: for a state entered on a
// nonterminal the gotos into it, otherwise the states before it. A state entered by many
// transitions that no walk comes through keeps an empty list: in a large grammar most
// transitions go into a few states entered on a token (the state after an identifier, a
// semicolon) that reduce a rule no walk needs, and the lists of those would be the bulk of
// the array and of its cache misses. Their entries are written over one another in room of
// their own after the lists, which keeps the scatter free of a test per entry. Out of line,
// as is build_rule_reductions: inlined into walk_back_rules, their loops ran slower there.
__attribute__((noinline)) Relation build_entries() {
  Relation into{std::vector<int>(nstates + 1, 0), {}};
  int* start = into.start.data();
  for (int s = 0; s < nstates; ++s)
    for (int target : shifts_of_state[s]) ++start[target + 1];
  std::vector<uint8_t> is_row_rule;
  std::vector<int> left_out;
  int room = 0;  // for the entries of the states left out
  int size = 0;
  for (int s = 0; s < nstates; ++s) {
    const int entries = start[s + 1];
    if (entries >= kManyEntries && !walked_through(s, is_row_rule)) {
      left_out.push_back(s);
      room = std::max(room, entries);
    } else {
      size += entries;
    }
    start[s + 1] = size;
  }
  // Room for every transition, as before, though only the lists and the room after them are
  // written: unwritten pages cost nothing, and an array of the smaller size would sit elsewhere
  // in the heap and move later arrays onto fresh pages (sql: 28 page faults more).
  into.targets.reserve(size_t(ntransitions));
  into.targets.resize(size_t(size) + size_t(room));
  std::vector<int> fill(into.start.begin(), into.start.end() - 1);
  for (int s : left_out) fill[s] = size;
  // state_gotos says which transitions are gotos, without a look at each target's symbol
  for (int s = 0; s < nstates; ++s) {
    std::span<const int> shifts = shifts_of_state[s];
    const int* gotos = state_gotos.data() + gotos_before[s];
    const size_t on_tokens = size_t(token_transitions(s));
    for (size_t k = 0; k < on_tokens; ++k) into.targets[fill[shifts[k]]++] = s;
    for (size_t k = on_tokens; k < shifts.size(); ++k)
      into.targets[fill[shifts[k]]++] = gotos[k - on_tokens];
  }
  return into;
}

// The reductions of every rule: the states that reduce it, with the lookahead row of the
// rule there (-1 in a state that needs no lookaheads). Those of rule r are
// reductions[start[r] .. start[r + 1] - 1].
struct RuleReductions {
  struct Reduction {
    int state;
    int row;
  };
  std::vector<int> start;
  std::vector<Reduction> reductions;
};

__attribute__((noinline)) RuleReductions build_rule_reductions() {
  RuleReductions by_rule{std::vector<int>(nrules + 2, 0), {}};
  for (int s = 0; s < nstates; ++s)
    for (int rule : reductions_of_state[s]) ++by_rule.start[rule + 1];
  for (int rule = 0; rule <= nrules; ++rule) by_rule.start[rule + 1] += by_rule.start[rule];
  by_rule.reductions.resize(by_rule.start[nrules + 1]);
  std::vector<int> fill(by_rule.start.begin(), by_rule.start.end() - 1);
  for (int s = 0; s < nstates; ++s) {
    std::span<const int> rules = reductions_of_state[s];
    for (size_t k = 0; k < rules.size(); ++k) {
      int row = state_consistent[s] ? -1 : state_lookaheads[s] + int(k);
      by_rule.reductions[fill[rules[k]]++] = {s, row};
    }
  }
  return by_rule;
}

// The includes edges of the walks back along the rules. A goto that a walk takes after the
// rule's first symbol stays on the path while the walk goes on back from there, so its
// edges go to the run of path_gotos taken meanwhile; the goto on a rule's first symbol
// changes with every path, and its edges are kept one by one.
struct IncludesEdges {
  GrowingArray<EdgeRun> runs;
  GrowingArray<Edge> single;
};

// note [shared walks]: the gotos that a walk back from a state reaches in k more steps
// depend only on the entries into the state. In an operator grammar the states after "e OP"
// are entered from the same states for every operator, and the walk back along each rule
// "e: e OP e" passes through one of them to all of those. Where no goto below a state is
// included, the walk from there gives nothing but its gotos, so a later walk from a state
// with the same entries, as many steps from the rule's start, on behalf of the same
// nonterminal, does not walk: an element of the relation includes the gotos that the first
// walk left in path_gotos, and the later walks' rows and included gotos take that element
// instead, one edge each where there would be one per goto.
// Only states entered from many states are looked up: a short walk costs less than a look.
constexpr int kSharedWalkEntries = 8;

class SharedWalks {
 public:
  struct Walk {
    uint64_t key;
    int state;
    int steps;
    int symbol;
    int begin;  // its gotos are path_gotos[begin .. end - 1]
    int end;
    int element;       // once it is shared, the element that includes its gotos; else -1
    bool looked_back;  // the element is in looked_back
  };

  // Walks of more steps are not shared: the walk's own marks are the bits of one word.
  static constexpr int kMostSteps = 63;

  // The tables are made at the first look: most grammars never look.
  explicit SharedWalks(const Relation& into) : into_(into) {}

  // The walk of that many steps back from a state with the entries of this one, on behalf of
  // the symbol; null when there is none, and then the walk from here, whose gotos begin at
  // that position of path_gotos, is to be kept when it comes back up (see keep). Cold, as
  // are keep and share_walk: most walks never look, and the loop that walks keeps its values
  // in registers.
  __attribute__((noinline, cold)) Walk* find(int state, int steps, int symbol, int begin) {
    if (walks_.empty()) {
      walks_.assign(64, kNoWalk);
      pending_.assign(kMostSteps + 1, kNoWalk);
    }
    uint64_t key = uint64_t(steps) << 32 | uint32_t(symbol);
    for (int e = into_.start[state]; e < into_.start[state + 1]; ++e)
      key = (key ^ uint32_t(into_.targets[e])) * 0x9E3779B97F4A7C15u;
    for (size_t k = slot(key);; k = (k + 1) & (walks_.size() - 1)) {
      Walk& walk = walks_[k];
      if (walk.state < 0) break;
      if (walk.key == key && walk.steps == steps && walk.symbol == symbol &&
          same_entries(walk.state, state))
        return &walk;
    }
    pending_[steps] = {key, state, steps, symbol, begin, 0, -1, false};
    return nullptr;
  }
  // The walk that find did not find at that many steps back has come back up, its gotos
  // ending at end.
  __attribute__((noinline, cold)) void keep(int steps, int end) {
    Walk walk = pending_[steps];
    walk.end = end;
    add(walk);
  }

 private:
  static constexpr Walk kNoWalk{0, -1, 0, 0, 0, 0, -1, false};

  size_t slot(uint64_t key) const { return size_t(key >> 32) & (walks_.size() - 1); }
  void add(const Walk& walk) {
    if (2 * (count_ + 1) > walks_.size()) {
      std::vector<Walk> old(2 * walks_.size(), kNoWalk);
      old.swap(walks_);
      for (const Walk& kept : old)
        if (kept.state >= 0) place(kept);
    }
    place(walk);
    ++count_;
  }
  void place(const Walk& walk) {
    size_t k = slot(walk.key);
    while (walks_[k].state >= 0) k = (k + 1) & (walks_.size() - 1);
    walks_[k] = walk;
  }
  // The entries into a state entered on a token are the states before it, those into a state
  // entered on a nonterminal the gotos into it: equal numbers mean the same entries only for
  // states of one kind.
  bool same_entries(int a, int b) const {
    return (state_symbol[a] < ntokens) == (state_symbol[b] < ntokens) &&
           into_.start[a + 1] - into_.start[a] == into_.start[b + 1] - into_.start[b] &&
           std::equal(into_.targets.begin() + into_.start[a],
                      into_.targets.begin() + into_.start[a + 1],
                      into_.targets.begin() + into_.start[b]);
  }

  const Relation& into_;
  std::vector<Walk> walks_;
  size_t count_ = 0;
  // per number of steps back: the walk being taken there that is to be kept
  std::vector<Walk> pending_;
};

// The gotos a walk took from the path's included gotos on.
struct IncludedGotos {
  const int* via;
  int* taken;  // where each one's run of path_gotos begins
  int count;
};

// A walk that has come to a state that many states enter, when path_gotos has come to end,
// takes the gotos of a shared one from a state with the same entries, if there is one (see
// note [shared walks]): the shared walk's element joins the run of the row from begin on, if
// the row looks back, and the included gotos include it. Returns the size of path_gotos from
// which the row's run and those of the included gotos go on; -1 when there is no shared walk,
// and then the walk from the state is to be kept when it comes back up.
__attribute__((noinline, cold)) int share_walk(SharedWalks& shared, int state, int steps,
                                               int symbol, int row, int begin, int end,
                                               IncludedGotos included, IncludesEdges& includes) {
  SharedWalks::Walk* found = shared.find(state, steps, symbol, end);
  if (!found) return -1;
  SharedWalks::Walk& walk = *found;
  if (walk.element < 0) {
    walk.element = nfollow++;
    includes.runs.push_back({walk.element, walk.begin, walk.end});
  }
  for (int j = 0; j < included.count; ++j) {
    if (included.taken[j] < end) includes.runs.push_back({included.via[j], included.taken[j], end});
    includes.single.push_back({included.via[j], walk.element});
  }
  if (row >= 0) {
    if (begin < end) lookback_runs.push_back({row, begin, end});
    path_gotos.push_back(walk.element);
    lookback_runs.push_back({row, end, end + 1});
    ++end;
    if (!walk.looked_back) {
      looked_back.push_back(walk.element);
      walk.looked_back = true;
    }
  }
  for (int j = 0; j < included.count; ++j) included.taken[j] = end;
  return end;
}

// The goto on the nonterminal at hand from the state, the first of a path, which a lookback
// edge from the row (when row >= 0) leads to.
inline int goto_back(int state, int row, const std::vector<int>& goto_of_state,
                     std::vector<uint8_t>& is_looked_back) {
  int g = goto_of_state[state];
  if (g < 0) internal_error("build_includes_and_lookback");
  if (row >= 0 && !is_looked_back[g]) {
    is_looked_back[g] = 1;
    looked_back.push_back(g);
  }
  return g;
}

// The last step back along a rule that begins with a nonterminal, through each of the gotos
// that enter the state after it: the path's goto from the goto's state, and an includes edge
// from the goto to it. In a grammar of many levels, each rule of a single nonterminal comes
// here once, with a goto from every state that begins an operand, so room for all is made at
// once. Out of line, so that the walk's loop keeps its values in registers.
__attribute__((noinline)) void look_back_from_gotos(const int* entry, const int* entries_end,
                                                    int row, const std::vector<int>& goto_of_state,
                                                    std::vector<uint8_t>& is_looked_back,
                                                    IncludesEdges& includes) {
  const size_t count = size_t(entries_end - entry);
  int* out = path_gotos.extend(count);
  Edge* edges = includes.single.extend(count);
  for (size_t j = 0; j < count; ++j) {
    out[j] = goto_back(goto_from[entry[j]], row, goto_of_state, is_looked_back);
    edges[j] = {entry[j], out[j]};
  }
}

// For every goto g on A from p and every rule of A, the path that spells the rule from p
// ends in a state q that reduces the rule: that gives a lookback edge when q needs
// lookaheads, and every nonterminal B of the rule followed only by nullable symbols gives
// an edge from B's goto on the path to g, meaning that B's follow set includes g's.
// The paths are walked back from the states that reduce each rule: every state before a
// state on such a path holds the rule one symbol less far along, so the transitions into
// each state are all the ways back and no transition needs to be searched for. Walks that
// can give no edge (q needs no lookaheads and the rule ends in a token) are skipped.
// The gotos g go to path_gotos, the lookback edges to lookback_runs and the includes edges
// to includes. Walks from states that many states enter may be shared: see note
// [shared walks].
// Out of line: inlined into build_lookaheads, its loop keeps fewer of its values in
// registers (conflicts, with 90,000 paths, took 1.5M instructions more).
__attribute__((noinline)) void walk_back_rules(IncludesEdges& includes) {
  const Relation into = build_entries();
  const RuleReductions by_rule = build_rule_reductions();
  // The goto on the nonterminal at hand from each state, -1 for none.
  std::vector<int> goto_of_state(nstates, -1);
  std::vector<uint8_t> is_looked_back(std::max(ngotos, 1), 0);
  // Walking back along a rule of n symbols: path[k] is the state before the k-th symbol,
  // via[k] the goto taken from it when that symbol is a nonterminal, next[k] the next of the
  // entries into path[k] to walk back through, and taken[k] the size of path_gotos when the
  // walk came to path[k].
  std::vector<int> path(max_rhs_length + 1);
  std::vector<int> via(max_rhs_length + 1);
  std::vector<int> next(max_rhs_length + 1);
  std::vector<int> taken(max_rhs_length + 1);
  SharedWalks shared(into);
  lookback_runs.clear();
  path_gotos.clear();
  looked_back.clear();
  nfollow = ngotos;
  // Grammars of every kind measured take fewer than two paths per transition: room for that
  // many saves the copies of growing, and room left unused is never touched.
  path_gotos.reserve(2 * size_t(ntransitions));
  for (int nonterminal = ntokens; nonterminal < nsyms; ++nonterminal) {
    if (goto_start[nonterminal] == goto_start[nonterminal + 1]) continue;
    // goto_of_state is filled in for the nonterminal's first walk: many have none
    bool gotos_marked = false;
    for (const int* r = derivations[nonterminal]; *r >= 0; ++r) {
      const int* symbols = &rule_items[rule_rhs[*r]];
      int n = 0;
      while (symbols[n] > 0) ++n;
      // the gotos on the symbols from first_included on include the goto on the nonterminal
      int first_included = n;
      while (first_included > 0 && symbols[first_included - 1] >= ntokens) {
        --first_included;
        if (!nullable[symbols[first_included]]) break;
      }
      for (int i = by_rule.start[*r]; i < by_rule.start[*r + 1]; ++i) {
        const int row = by_rule.reductions[i].row;
        if (row < 0 && first_included == n) continue;
        if (!gotos_marked) {
          for (int g = goto_start[nonterminal]; g < goto_start[nonterminal + 1]; ++g)
            goto_of_state[goto_from[g]] = g;
          gotos_marked = true;
        }
        int begin = int(path_gotos.size());
        // A path that starts in the state gives a lookback edge from the row to the goto from
        // there. Inlined: it runs once per path, and an operator grammar has tens of thousands.
        auto look_back = [&](int state) __attribute__((always_inline)) {
          path_gotos.push_back(goto_back(state, row, goto_of_state, is_looked_back));
        };
        // Bit k: the walk from path[k] is to be kept (see SharedWalks::find).
        uint64_t keeping = 0;
        // Every path through via[k] is done: its goto includes the gotos they took.
        auto leave = [&](int k) __attribute__((always_inline)) {
          const int end = int(path_gotos.size());
          if (k >= first_included && taken[k] < end)
            includes.runs.push_back({via[k], taken[k], end});
          if (keeping >> k & 1) {
            shared.keep(k, end);
            keeping &= ~(uint64_t{1} << k);
          }
        };
        // At path[k], which many states enter, a walk of k steps back gives only gotos when
        // first_included >= k, and a walk from a state with the same entries may have been
        // taken: see note [shared walks]. Returns whether it was, and the walk from path[k]
        // is over.
        auto share = [&](int k) {
          if (k < 2 || k > first_included || k > SharedWalks::kMostSteps) return false;
          const int resume = share_walk(
              shared, path[k], k, nonterminal, row, begin, taken[k],
              {via.data() + first_included, taken.data() + first_included, n - first_included},
              includes);
          if (resume < 0) {
            keeping |= uint64_t{1} << k;
            return false;
          }
          if (row >= 0) begin = resume;
          // the walks above this one are no longer one run each
          keeping &= (uint64_t{1} << k) - 1;
          return true;
        };
        const int reducing = by_rule.reductions[i].state;
        if (n == 0) {
          look_back(reducing);
        } else {
          path[n] = reducing;
          next[n] = into.start[reducing];
          taken[n] = int(path_gotos.size());
          // The level of a state that many states enter, which the walk has just come to: it
          // looks there for a walk to share before it goes on.
          int wide = into.start[reducing + 1] - next[n] >= kSharedWalkEntries ? n : 0;
          for (int k = n;;) {
            if (wide) {
              if (share(wide)) next[wide] = into.start[path[wide] + 1];
              wide = 0;
            }
            if (k == 1) {
              // The last step back ends every path: take all of its entries at once. A loop
              // for each kind of entry: in a grammar of many levels this runs once per goto.
              // A rule that begins with a nonterminal enters path[1] on it.
              const int* entry = into.targets.data() + into.start[path[1]];
              const int* const entries_end = into.targets.data() + into.start[path[1] + 1];
              if (first_included == 0) {
                look_back_from_gotos(entry, entries_end, row, goto_of_state, is_looked_back,
                                     includes);
              } else if (state_symbol[path[1]] >= ntokens) {
                for (; entry < entries_end; ++entry) look_back(goto_from[*entry]);
              } else {
                for (; entry < entries_end; ++entry) look_back(*entry);
              }
              if (n == 1) break;
              leave(1);
              k = 2;
            } else if (next[k] == into.start[path[k] + 1]) {
              if (k == n) break;
              leave(k);
              ++k;
            } else {
              const int entry = into.targets[next[k]++];
              const bool on_goto = state_symbol[path[k]] >= ntokens;
              --k;
              path[k] = on_goto ? goto_from[entry] : entry;
              via[k] = on_goto ? entry : -1;
              next[k] = into.start[path[k]];
              taken[k] = int(path_gotos.size());
              if (into.start[path[k] + 1] - next[k] >= kSharedWalkEntries) wide = k;
            }
          }
        }
        if (keeping) shared.keep(n, int(path_gotos.size()));
        if (row >= 0 && begin < int(path_gotos.size()))
          lookback_runs.push_back({row, begin, int(path_gotos.size())});
      }
    }
    if (gotos_marked)
      for (int g = goto_start[nonterminal]; g < goto_start[nonterminal + 1]; ++g)
        goto_of_state[goto_from[g]] = -1;
  }
}

// The walks' own arrays are freed before the relation is built, which may then take their
// memory instead of fresh pages.
Relation build_includes_and_lookback() {
  IncludesEdges includes;
  walk_back_rules(includes);
  return relation_from_edges(includes.runs, path_gotos, includes.single, nfollow);
}

// The lookback edges of one row come one after another, and gotos of one component of the
// includes relation have equal follow sets, so each row takes each component's set once: in
// an operator grammar every reduction looks back to nearly every goto on the expression.
// One version for whole_sets and one for sets kept within their words: the loop runs once per
// lookback edge, tens of thousands of times.
template <bool kWholeSets>
void collect_lookaheads(const FilledVector<int>& component) {
  std::vector<int> taken_by_row(std::max(nfollow, 1), -1);
  // Locals: the sets are unsigned ints, which may alias the ints of globals.
  const int words_per_set = tokenset_words;
  const uint32_t* sets = follow_sets.data();
  // The row of the runs before, and whether it is still empty: rows start empty, and the
  // first set that a row of a large grammar takes is copied rather than united with it. Such
  // sets run to a hundred words and more, and a copy reads one of the two rows a union reads.
  int last_row = -1;
  bool empty = false;
  for (LookbackRun run : lookback_runs) {
    uint32_t* row = lookahead_row(run.row);
    if (run.row != last_row) {
      last_row = run.row;
      empty = true;
    }
    for (int k = run.begin; k < run.end; ++k) {
      int g = component[path_gotos[k]];
      if (taken_by_row[g] == run.row) continue;
      taken_by_row[g] = run.row;
      if constexpr (kWholeSets) {
        bitset_or(row, sets + ptrdiff_t(g) * words_per_set, words_per_set);
      } else {
        const RowWords words = follow_words[g];
        if (words.first >= words.end) continue;
        const uint32_t* set = sets + (follow_start[g] + words.first);
        if (empty)
          std::copy(set, set + (words.end - words.first), row + words.first);
        else
          bitset_or(row + words.first, set, words.end - words.first);
        empty = false;
      }
    }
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
  // finding the words of sets this short costs two more traversals than it saves
  whole_sets = tokenset_words <= kWholeSetWords;
  compute_max_rhs_length();
  mark_consistent_states();
  build_goto_index();
  Relation reads = build_reads();
  Relation includes = build_includes_and_lookback();
  // Most grammars have few nullable nonterminals, and often no goto reads another's set.
  const bool reads_any = !reads.targets.empty();
  // the elements of shared walks read nothing
  if (reads_any) reads.start.resize(size_t(nfollow) + 1, reads.start[ngotos]);
  if (!whole_sets) follow_words.resize(std::max(nfollow, 1), RowWords{tokenset_words, 0});
  init_follow_sets(reads, includes);
  // Only the follow sets that some row looks back to are needed, with the sets they include.
  if (whole_sets) {
    if (reads_any) propagate_whole_rows(reads, follow_sets, tokenset_words);
    collect_lookaheads<true>(
        propagate_whole_rows(includes, follow_sets, tokenset_words, &looked_back));
  } else {
    if (reads_any) propagate_over_relation(reads, follow_sets, follow_start, follow_words);
    collect_lookaheads<false>(
        propagate_over_relation(includes, follow_sets, follow_start, follow_words, &looked_back));
  }
  release(lookback_runs);
  path_gotos.release();
  release(looked_back);
  release(follow_sets);
  release(follow_start);
  release(follow_words);
  release(gotos_before);
  release(state_gotos);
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
