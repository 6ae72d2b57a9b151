#include "explain/example_search.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <unordered_set>

#include "analysis/bitset.h"
#include "analysis/closure.h"
#include "analysis/derivations.h"
#include "analysis/lookaheads.h"
#include "analysis/lr0.h"
#include "explain/paths.h"
#include "explain/symbol_facts.h"
#include "reader/grammar.h"

namespace {

using Clock = std::chrono::steady_clock;

// note [search stacks]: the search runs the parser without a choice of its own on the LR(0)
// automaton: in every state it may reduce by any rule whose unresolved lookahead set allows
// the next symbol, and follow every way at once. A stack is a chain of frames that stacks
// with a common bottom share; each frame holds the parse tree of its symbol, so a stack that
// takes the end of the input holds a whole derivation. The lookahead sets only prune: a
// stack that reaches the end of the input is a derivation whatever they say.
struct Frame {
  int state;
  int tree;       // index in trees; -1 for the bottom frame of state 0
  int below;      // the frame under this one; -1 for the bottom
  int depth;      // 1 for the bottom
  uint64_t hash;  // of the states from the bottom up, so that equal stacks meet
};

struct Tree {
  int symbol;
  int rule;         // 0 for a leaf
  int first_child;  // index in tree_children
  int child_count;
};

// A set of stacks, by their top frames.
using StackSet = std::vector<int>;

// One node of a breadth-first search: the stacks of each side after the same symbols.
struct Node {
  std::vector<StackSet> sides;
  int parent;  // -1 for the first node
  int symbol;  // the symbol that led here from the parent
};

// Bounds that keep one search small whatever the grammar; the time limit comes first.
constexpr size_t kMaxFrames = 2'000'000;
constexpr size_t kMaxNodes = 400'000;
constexpr size_t kMaxStacks = 64;           // stacks kept per side and node
constexpr size_t kMaxStacksVisited = 1024;  // stacks reduced per step
constexpr int kMaxContextsPerState = 64;    // ways into one state tried for a context

std::vector<Frame> frames;
std::vector<Tree> trees;
std::vector<int> tree_children;
Clock::time_point deadline;

// Per rule: the length of its right side.
std::vector<int> rule_length;
// Per state: the tokens on which it shifts or may reduce, all tokens when it reduces without
// looking; a cheap first test of a symbol.
std::vector<uint32_t> acceptable_tokens;
// The symbols a continuation is made of, in the order they are tried: the end of input
// first, then nonterminals (one stands for many inputs), then tokens. Nullable nonterminals
// are left out: the parser reaches them by reductions on the next token.
std::vector<int> continuation_symbols;

bool out_of_bounds() {
  return frames.size() > kMaxFrames || Clock::now() >= deadline;
}

uint64_t stack_key(int top) {
  return frames[top].hash ^ (uint64_t(frames[top].depth) * 0x9E3779B97F4A7C15u);
}

int push_frame(int below, int state, int tree) {
  uint64_t hash = below < 0 ? 0xcbf29ce484222325u : frames[below].hash;
  hash = (hash ^ uint64_t(state + 1)) * 0x100000001b3u;
  frames.push_back({state, tree, below, below < 0 ? 1 : frames[below].depth + 1, hash});
  return int(frames.size()) - 1;
}

int leaf(int symbol) {
  trees.push_back({symbol, 0, 0, 0});
  return int(trees.size()) - 1;
}

// The stack after reducing by the rule on top of the given one, or -1 when it cannot.
int reduce(int top, int rule) {
  int length = rule_length[rule];
  size_t first_child = tree_children.size();
  tree_children.resize(first_child + length);
  int base = top;
  for (int k = length - 1; k >= 0; --k) {
    if (base < 0 || frames[base].below < 0) {
      tree_children.resize(first_child);
      return -1;
    }
    tree_children[first_child + k] = frames[base].tree;
    base = frames[base].below;
  }
  int next = successor_on(frames[base].state, rule_lhs[rule]);
  if (next < 0) {
    tree_children.resize(first_child);
    return -1;
  }
  trees.push_back({rule_lhs[rule], rule, int(first_child), length});
  return push_frame(base, next, int(trees.size()) - 1);
}

const uint32_t* unresolved_row(int state, int rule) {
  for (int row = state_lookaheads[state]; row < state_lookaheads[state + 1]; ++row)
    if (lookahead_rule[row] == rule)
      return unresolved_lookaheads.data() + size_t(row) * tokenset_words;
  return nullptr;
}

bool reduction_allowed(int state, int rule, int symbol) {
  if (state_consistent[state]) return true;
  const uint32_t* row = unresolved_row(state, rule);
  return row != nullptr && can_begin_with_one_of(symbol, row);
}

bool may_take(const StackSet& stacks, int symbol) {
  for (int top : stacks) {
    int state = frames[top].state;
    if (successor_on(state, symbol) >= 0 ||
        can_begin_with_one_of(symbol, acceptable_tokens.data() + size_t(state) * tokenset_words))
      return true;
  }
  return false;
}

// The stacks reached from the given ones by the reductions the symbol allows, then a
// transition on the symbol.
StackSet advance(const StackSet& stacks, int symbol) {
  StackSet work = stacks;
  std::unordered_set<uint64_t> seen;
  for (int top : work) seen.insert(stack_key(top));
  StackSet result;
  std::unordered_set<uint64_t> kept;
  for (size_t i = 0; i < work.size() && i < kMaxStacksVisited; ++i) {
    int top = work[i];
    int state = frames[top].state;
    int next = successor_on(state, symbol);
    if (next >= 0) {
      int shifted = push_frame(top, next, leaf(symbol));
      if (kept.insert(stack_key(shifted)).second) result.push_back(shifted);
      if (result.size() >= kMaxStacks) break;
    }
    for (int rule : reductions_of_state[state]) {
      if (!reduction_allowed(state, rule, symbol)) continue;
      int reduced = reduce(top, rule);
      if (reduced >= 0 && seen.insert(stack_key(reduced)).second) work.push_back(reduced);
    }
  }
  return result;
}

uint64_t node_key(const std::vector<StackSet>& sides) {
  uint64_t key = 0x84222325cbf29ce4u;
  for (const StackSet& stacks : sides) {
    std::vector<uint64_t> keys;
    for (int top : stacks) keys.push_back(stack_key(top));
    std::sort(keys.begin(), keys.end());
    for (uint64_t k : keys) key = (key ^ k) * 0x100000001b3u;
    key = (key ^ 0xff) * 0x100000001b3u;
  }
  return key;
}

enum class Search { kFound, kExhausted, kStopped };

// Breadth first over the symbols that all sides take alike, until every side takes the end
// of the input. On success, symbols holds the symbols taken and tops a stack per side that
// took the end of the input.
Search search_together(const std::vector<StackSet>& start, std::vector<int>& symbols,
                       std::vector<int>& tops) {
  std::vector<Node> nodes{{start, -1, -1}};
  std::unordered_set<uint64_t> visited{node_key(start)};
  for (size_t n = 0; n < nodes.size(); ++n) {
    if (out_of_bounds() || nodes.size() > kMaxNodes) return Search::kStopped;
    for (int symbol : continuation_symbols) {
      bool possible = true;
      for (const StackSet& stacks : nodes[n].sides) possible = possible && may_take(stacks, symbol);
      if (!possible) continue;
      std::vector<StackSet> next;
      for (const StackSet& stacks : nodes[n].sides) {
        next.push_back(advance(stacks, symbol));
        if (next.back().empty()) break;
      }
      if (next.size() < nodes[n].sides.size() || next.back().empty()) continue;
      if (symbol == 0) {
        symbols.clear();
        for (int m = int(n); nodes[m].parent >= 0; m = nodes[m].parent)
          symbols.push_back(nodes[m].symbol);
        std::reverse(symbols.begin(), symbols.end());
        tops.clear();
        for (const StackSet& stacks : next) tops.push_back(stacks.front());
        return Search::kFound;
      }
      if (visited.insert(node_key(next)).second) nodes.push_back({std::move(next), int(n), symbol});
    }
    nodes[n].sides.clear();
  }
  return Search::kExhausted;
}

// One way the parser could go at the conflict point.
struct Action {
  int rule;  // 0 for the shift
};

// The stacks after the action on the stack and then the conflict token.
StackSet take_action(int top, Action action, int token) {
  if (action.rule == 0) {
    int next = successor_on(frames[top].state, token);
    return next < 0 ? StackSet{} : StackSet{push_frame(top, next, leaf(token))};
  }
  int reduced = reduce(top, action.rule);
  return reduced < 0 ? StackSet{} : advance({reduced}, token);
}

int stack_of_path(const std::vector<int>& states) {
  int top = push_frame(-1, states[0], -1);
  for (size_t i = 1; i < states.size(); ++i)
    top = push_frame(top, states[i], leaf(state_symbol[states[i]]));
  return top;
}

// The states before the right side of the rule that lead to the state along it.
std::vector<int> starts_of_rule(int state, int rule) {
  std::vector<int> states{state};
  for (int item = rule_rhs[rule] + rule_length[rule] - 1; item >= rule_rhs[rule]; --item) {
    std::vector<int> before;
    for (int s : states)
      if (state_symbol[s] == rule_items[item])
        before.insert(before.end(), state_predecessors[s].begin(), state_predecessors[s].end());
    std::sort(before.begin(), before.end());
    before.erase(std::unique(before.begin(), before.end()), before.end());
    states = std::move(before);
  }
  return states;
}

// Ways from state 0 into the state, shortest first, at most limit of them.
std::vector<std::vector<int>> ways_into(int state, int limit) {
  std::vector<std::vector<int>> found;
  // reversed partial ways, grown at their end towards state 0
  std::vector<std::vector<int>> partial{{state}};
  for (size_t i = 0; i < partial.size() && int(found.size()) < limit; ++i) {
    if (partial.size() > size_t(limit) * 64) break;
    std::vector<int> way = partial[i];
    if (way.back() == 0) {
      std::reverse(way.begin(), way.end());
      found.push_back(std::move(way));
      continue;
    }
    for (int before : state_predecessors[way.back()]) {
      partial.push_back(partial[i]);
      partial.back().push_back(before);
    }
  }
  return found;
}

std::vector<int> path_with_rule(std::vector<int> states, int rule) {
  for (int item = rule_rhs[rule]; rule_items[item] >= 0; ++item)
    states.push_back(successor_on(states.back(), rule_items[item]));
  return states;
}

// Ways into the conflict state to try as the shared prefix: the shortest one, and for each
// rule to reduce, ways into the states where its right side begins, those first that can
// be followed by the conflict token.
std::vector<std::vector<int>> candidate_prefixes(const Conflict& conflict,
                                                 const Action (&actions)[2], bool deep) {
  std::vector<std::vector<int>> candidates{access_states(conflict.state)};
  for (const Action& action : actions) {
    if (action.rule == 0) continue;
    for (int start : starts_of_rule(conflict.state, action.rule)) {
      if (deep) {
        for (std::vector<int>& way : ways_into(start, kMaxContextsPerState))
          candidates.push_back(path_with_rule(std::move(way), action.rule));
      } else {
        candidates.push_back(path_with_rule(access_states(start), action.rule));
      }
    }
  }
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const auto& a, const auto& b) { return a.size() < b.size(); });
  candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
  return candidates;
}

void render(int tree, int mark, int& leaves, std::string& text) {
  const Tree& node = trees[tree];
  if (node.rule == 0) {
    if (leaves++ == mark) text += "• ";
    text += sym_names[node.symbol];
    return;
  }
  text += "[" + sym_names[node.symbol] + ":";
  if (node.child_count == 0) text += " ε";
  for (int k = 0; k < node.child_count; ++k) {
    text += ' ';
    render(tree_children[node.first_child + k], mark, leaves, text);
  }
  text += ']';
}

// The derivation held by a stack that took the end of the input: the tree of the start
// symbol under the end of input.
std::string derivation_text(int top, int mark) {
  std::string text;
  int leaves = 0;
  int tree = frames[frames[top].below].tree;
  if (tree >= 0) render(tree, mark, leaves, text);
  if (leaves <= mark) text += " •";
  return text;
}

std::string action_text(Action action, int token) {
  if (action.rule == 0) return "shift " + sym_names[token];
  return "reduce using rule " + std::to_string(action.rule) + " (" +
         sym_names[rule_lhs[action.rule]] + ")";
}

// Fills a side from a search that found its end: the symbols after the conflict token, and
// the stack that took the end of input.
void fill_side(ExampleSide& side, int token, const std::vector<int>& symbols, int top, int mark) {
  side.input = {token};
  for (int symbol : symbols)
    if (symbol != 0) side.input.push_back(symbol);
  side.derivation = derivation_text(top, mark);
}

// Each side alone, when no input has both derivations; each gets half the time left before
// end.
void find_separate_inputs(Example& example, const std::vector<StackSet>& starts, int token,
                          Clock::time_point end) {
  for (int k = 0; k < 2; ++k) {
    if (starts[k].empty()) continue;
    Clock::time_point now = Clock::now();
    deadline = k == 0 && now < end ? now + (end - now) / 2 : end;
    std::vector<int> symbols, tops;
    if (token == 0) {
      fill_side(example.sides[k], token, {}, starts[k].front(), int(example.prefix.size()));
    } else if (search_together(std::vector<StackSet>{starts[k]}, symbols, tops) == Search::kFound) {
      fill_side(example.sides[k], token, symbols, tops[0], int(example.prefix.size()));
    }
  }
}

}  // namespace

void prepare_explanations() {
  find_access_paths();
  compute_symbol_facts();
  prepare_closure(nitems);
  rule_length.assign(nrules + 1, 0);
  for (int rule = 1; rule <= nrules; ++rule)
    for (int item = rule_rhs[rule]; rule_items[item] >= 0; ++item) ++rule_length[rule];
  acceptable_tokens.assign(size_t(nstates) * tokenset_words, 0);
  for (int state = 0; state < nstates; ++state) {
    uint32_t* row = acceptable_tokens.data() + size_t(state) * tokenset_words;
    if (state_consistent[state] && !reductions_of_state[state].empty()) {
      for (int t = 0; t < ntokens; ++t) bit_set(row, t);
      continue;
    }
    for (int successor : lr0_successors[state])
      if (state_symbol[successor] < ntokens) bit_set(row, state_symbol[successor]);
    for (int r = state_lookaheads[state]; r < state_lookaheads[state + 1]; ++r)
      bitset_or(row, unresolved_lookaheads.data() + size_t(r) * tokenset_words, tokenset_words);
  }
  continuation_symbols = {0};
  for (int symbol = ntokens; symbol < nsyms; ++symbol)
    if (!nullable[symbol]) continuation_symbols.push_back(symbol);
  // "error" and "$illegal." are no input a user writes
  for (int token = 1; token < ntokens; ++token)
    if (token != error_token && token != kIllegalToken) continuation_symbols.push_back(token);
}

Example find_example(const Conflict& conflict, double seconds) {
  Clock::time_point start = Clock::now();
  auto after = [&](double fraction) {
    return start + std::chrono::duration_cast<Clock::duration>(
                       std::chrono::duration<double>(seconds * fraction));
  };
  frames.clear();
  trees.clear();
  tree_children.clear();
  const int token = conflict.token;
  // a settled conflict is explained as it stood before precedence settled it
  const std::vector<int>& rules = conflict.resolved ? conflict.rules_before : conflict.rules;
  bool shift = conflict.resolved ? conflict.shift_before : conflict.shift;
  Action actions[2] = {{rules[0]}, {shift ? 0 : rules[1]}};

  Example example;
  for (int k = 0; k < 2; ++k) example.sides[k].action = action_text(actions[k], token);

  // The shared prefix: the first way into the state after which both sides take the token;
  // else the one after which most do.
  deadline = after(0.2);
  std::vector<StackSet> starts;
  int best = -1;
  for (bool deep : {false, true}) {
    for (std::vector<int>& states : candidate_prefixes(conflict, actions, deep)) {
      if (out_of_bounds()) break;
      int top = stack_of_path(states);
      std::vector<StackSet> sides = {take_action(top, actions[0], token),
                                     take_action(top, actions[1], token)};
      int taking = !sides[0].empty() + !sides[1].empty();
      if (taking > best) {
        best = taking;
        example.states = states;
        starts = std::move(sides);
      }
      if (best == 2) break;
    }
    if (best == 2) break;
  }
  starts.resize(2);
  example.prefix = path_symbols(example.states);
  const int mark = int(example.prefix.size());
  if (best < 2) {
    example.outcome = Example::kNoContext;
    find_separate_inputs(example, starts, token, after(1.0));
    return example;
  }

  deadline = after(0.7);
  std::vector<int> symbols, tops;
  Search outcome = Search::kFound;
  if (token != 0) outcome = search_together(starts, symbols, tops);
  if (outcome == Search::kFound) {
    example.outcome = Example::kAmbiguous;
    for (int k = 0; k < 2; ++k)
      fill_side(example.sides[k], token, symbols, token == 0 ? starts[k].front() : tops[k], mark);
    return example;
  }
  example.outcome = outcome == Search::kExhausted ? Example::kLookahead : Example::kTimeOut;
  find_separate_inputs(example, starts, token, after(1.0));
  return example;
}
