// Random small grammars through the whole analysis, checked against a plain re-derivation:
// first_derives against the left-corner closure, the automaton against item sets closed and
// advanced one item at a time, the lookahead rows against LALR(1) lookaheads propagated over
// the items to a fixed point.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "analysis/closure.h"
#include "analysis/lookaheads.h"
#include "analysis/lr0.h"
#include "reader/grammar.h"
#include "support/pipeline.h"

namespace {

using Items = std::vector<int>;
using Tokens = std::vector<char>;  // one flag per token

std::string random_grammar(std::mt19937& random) {
  const char* tokens[] = {"'a'", "'b'", "'c'", "error"};
  const char* nonterminals[] = {"s", "x", "y", "z"};
  auto pick = [&](int n) { return int(random() % unsigned(n)); };
  std::string text;
  if (pick(3) == 0) text += "%left 'a'\n%right 'b'\n%nonassoc 'c'\n";
  text += "%%\n";
  int count = 1 + pick(4);
  for (int n = 0; n < count; ++n) {
    text += nonterminals[n];
    int alternatives = 1 + pick(3);
    for (int a = 0; a < alternatives; ++a) {
      text += a == 0 ? ":" : " |";
      int length = pick(4);
      // the start symbol's first alternative holds only tokens, so that it derives something
      bool tokens_only = n == 0 && a == 0;
      for (int k = 0; k < length; ++k) {
        bool token = tokens_only || pick(2);
        text +=
            std::string(" ") + (token ? tokens[pick(pick(5) ? 3 : 4)] : nonterminals[pick(count)]);
      }
    }
    text += " ;\n";
  }
  return text;
}

// The rules of each nonterminal, from the reduced model.
std::map<int, std::vector<int>> rules_by_lhs() {
  std::map<int, std::vector<int>> rules;
  for (int r = 1; r <= nrules; ++r)
    if (rule_lhs[r] >= 0) rules[rule_lhs[r]].push_back(r);
  return rules;
}

// Row A of first_derives: the rules of every nonterminal that begins a leftmost derivation
// from A, found by expanding left corners until nothing new turns up. The start symbol and
// every nonterminal that follows another symbol in a right side have a row.
void check_first_derives(std::map<int, std::vector<int>>& rules) {
  prepare_closure(nitems);
  std::set<int> after_dots{start_sym};
  for (int r = 1; r <= nrules; ++r)
    for (int i = rule_rhs[r]; rule_lhs[r] >= 0 && rule_items[i] > 0; ++i)
      if (i > rule_rhs[r] && rule_items[i] >= ntokens) after_dots.insert(rule_items[i]);
  for (int a = ntokens; a < nsyms; ++a) {
    const uint32_t* row = first_derives_row(a);
    if (row == nullptr) {
      EXPECT_FALSE(after_dots.count(a)) << "no first_derives row for " << sym_names[a];
      continue;
    }
    std::set<int> corners{a};
    for (bool grew = true; grew;) {
      grew = false;
      for (int b : std::vector<int>(corners.begin(), corners.end()))
        for (int r : rules[b])
          if (rule_items[rule_rhs[r]] >= ntokens)
            grew |= corners.insert(rule_items[rule_rhs[r]]).second;
    }
    std::vector<char> expected(ruleset_words * 32, 0), actual(ruleset_words * 32, 0);
    for (int b : corners)
      for (int r : rules[b]) expected[r] = 1;
    for (int r = 0; r < ruleset_words * 32; ++r) actual[r] = (row[r / 32] >> (r % 32)) & 1;
    EXPECT_EQ(actual, expected) << "first_derives of " << sym_names[a];
  }
  release_closure();
}

Items closure(Items kernel, std::map<int, std::vector<int>>& rules) {
  std::set<int> items(kernel.begin(), kernel.end());
  if (kernel.empty())
    for (int r : rules[start_sym]) items.insert(rule_rhs[r]);
  for (bool grew = true; grew;) {
    grew = false;
    for (int item : Items(items.begin(), items.end()))
      if (rule_items[item] >= ntokens)
        for (int r : rules[rule_items[item]]) grew |= items.insert(rule_rhs[r]).second;
  }
  return Items(items.begin(), items.end());
}

Items kernel_of(int state) {
  std::span<const int> kernel = core_of_state[state];
  return Items(kernel.begin(), kernel.end());
}

// Kernels are unique, except for the copy that state 0 may get on the start symbol (see note
// [accepting split]), which behaves as its original. Returns the number of copies.
int check_automaton(std::map<int, std::vector<int>>& rules) {
  std::map<Items, int> state_of_kernel;
  int copies = 0;
  for (int s = 0; s < nstates; ++s) {
    if (core_of_state[s].empty()) continue;
    if (!state_of_kernel.emplace(kernel_of(s), s).second) {
      ++copies;
      EXPECT_EQ(s, accept_state - 2) << "kernel twice: " << s;
      EXPECT_EQ(state_symbol[s], start_sym);
    }
    for (int item : core_of_state[s]) EXPECT_EQ(rule_items[item - 1], state_symbol[s]);
  }
  EXPECT_LE(copies, 1);
  // States are numbered as they are first reached: the successors of state 0, then those of
  // state 1 and so on, each state's in symbol order. The accepting states come last; a copy
  // made for acceptance takes the place of its original in state 0's successors, so the order
  // is checked only without one.
  if (copies == 0) {
    int reached = 1;
    for (int s = 0; s < accept_state - 2; ++s)
      for (int successor : shifts_of_state[s])
        if (successor >= reached && successor < accept_state - 2) {
          EXPECT_EQ(successor, reached) << "numbering, successor of " << s;
          reached = successor + 1;
        }
  }
  for (int s = 0; s < nstates; ++s) {
    if (s != 0 && core_of_state[s].empty()) continue;
    Items items = closure(kernel_of(s), rules);
    std::map<int, Items> kernels;
    std::vector<int> reduced;
    for (int item : items) {
      if (rule_items[item] > 0)
        kernels[rule_items[item]].push_back(item + 1);
      else
        reduced.push_back(-rule_items[item]);
    }
    std::vector<int> expected, actual;
    for (auto& [symbol, kernel] : kernels) {
      EXPECT_TRUE(state_of_kernel.count(kernel)) << "no state for a successor of " << s;
      expected.push_back(state_of_kernel[kernel]);
    }
    for (int successor : shifts_of_state[s])
      if (!core_of_state[successor].empty())
        actual.push_back(state_of_kernel[kernel_of(successor)]);
    EXPECT_EQ(actual, expected) << "successors of " << s;
    std::span<const int> reductions = reductions_of_state[s];
    EXPECT_EQ(std::vector<int>(reductions.begin(), reductions.end()), reduced)
        << "reductions of " << s;
  }
  return copies;
}

void check_lookaheads(std::map<int, std::vector<int>>& rules) {
  // nullable and first sets by plain fixed points
  std::vector<char> empty(nsyms, 0);
  std::vector<Tokens> first(nsyms, Tokens(ntokens, 0));
  for (int t = 0; t < ntokens; ++t) first[t][t] = 1;
  for (bool grew = true; grew;) {
    grew = false;
    for (int r = 1; r <= nrules; ++r) {
      if (rule_lhs[r] < 0) continue;
      int i = rule_rhs[r];
      for (; rule_items[i] > 0; ++i) {
        for (int t = 0; t < ntokens; ++t)
          if (first[rule_items[i]][t] && !first[rule_lhs[r]][t]) grew = (first[rule_lhs[r]][t] = 1);
        if (!empty[rule_items[i]]) break;
      }
      if (rule_items[i] < 0 && !empty[rule_lhs[r]]) grew = (empty[rule_lhs[r]] = 1);
    }
  }

  // lookaheads of every item of every state
  std::map<std::pair<int, int>, Tokens> lookahead;
  std::vector<Items> closures(nstates);
  for (int s = 0; s < nstates; ++s) {
    if (s != 0 && core_of_state[s].empty()) continue;
    closures[s] = closure(kernel_of(s), rules);
    for (int item : closures[s]) lookahead[{s, item}] = Tokens(ntokens, 0);
  }
  for (int r : rules[start_sym]) lookahead[{0, rule_rhs[r]}][0] = 1;
  auto add = [](Tokens& into, const Tokens& from) {
    bool grew = false;
    for (size_t t = 0; t < into.size(); ++t)
      if (from[t] && !into[t]) grew = (into[t] = 1);
    return grew;
  };
  for (bool grew = true; grew;) {
    grew = false;
    for (int s = 0; s < nstates; ++s) {
      for (int item : closures[s]) {
        int symbol = rule_items[item];
        if (symbol <= 0) continue;
        Tokens here = lookahead[{s, item}];
        for (int successor : shifts_of_state[s])
          if (state_symbol[successor] == symbol && !core_of_state[successor].empty())
            grew |= add(lookahead[{successor, item + 1}], here);
        if (symbol < ntokens) continue;
        Tokens after(ntokens, 0);
        int i = item + 1;
        for (; rule_items[i] > 0; ++i) {
          add(after, first[rule_items[i]]);
          if (!empty[rule_items[i]]) break;
        }
        if (rule_items[i] < 0) add(after, here);
        for (int r : rules[symbol]) grew |= add(lookahead[{s, rule_rhs[r]}], after);
      }
    }
  }

  for (int s = 0; s < nstates; ++s) {
    for (int row = state_lookaheads[s]; row < state_lookaheads[s + 1]; ++row) {
      int rule = lookahead_rule[row];
      int end = rule_rhs[rule];
      while (rule_items[end] > 0) ++end;
      Tokens actual(ntokens, 0);
      for (int t = 0; t < ntokens; ++t)
        actual[t] = (lookahead_sets[row * tokenset_words + t / 32] >> (t % 32)) & 1;
      EXPECT_EQ(actual, (lookahead[{s, end}])) << "state " << s << ", rule " << rule;
    }
  }
}

TEST(RandomGrammars, AgreeWithAPlainDerivation) {
  std::mt19937 random(20261216);
  int checked = 0;
  int split = 0;
  for (int n = 0; n < 400; ++n) {
    std::string text = random_grammar(random);
    analyse(text, Stage::kLookaheads);
    std::map<int, std::vector<int>> rules = rules_by_lhs();
    SCOPED_TRACE(text);
    check_first_derives(rules);
    split += check_automaton(rules);
    check_lookaheads(rules);
    resolve_conflicts();
    ++checked;
    if (HasFailure()) break;
  }
  EXPECT_EQ(checked, 400);
  EXPECT_GT(split, 0);  // the grammars include some that need the copy
}

// Operator grammars: the states after "e OP" are entered from the same ten states, so the
// walks back along the rules of e share their gotos from the second operator on, above the
// shared part too when the rule ends in a nullable symbol, and with or without many tokens
// (token sets of one word, and of seventeen words, kept within their words).
TEST(RandomGrammars, SharedWalksAgreeWithAPlainDerivation) {
  const std::vector<std::string> operators = {"'+'", "'-'", "'*'", "'/'", "'%'",
                                              "'^'", "'&'", "'|'", "'<'"};
  auto operator_rules = [&](const std::string& tail) {
    std::string text = "e:";
    for (const std::string& op : operators) text += " e " + op + " e" + tail + " |";
    return text + " 'n' ;\n";
  };
  std::string many_tokens = "%token";
  for (int t = 0; t < 520; ++t) many_tokens += " T" + std::to_string(t);
  const std::vector<std::string> grammars = {
      "%%\n" + operator_rules(""),
      "%%\n" + operator_rules(" t") + "t: | 'x' ;\n",
      "%%\ns: e | f ;\n" + operator_rules("") + "f: e '!' e | e '?' e ;\n",
      many_tokens + "\n%%\ns: e | s T0 e | s T519 ;\n" + operator_rules(""),
  };
  for (const std::string& text : grammars) {
    SCOPED_TRACE(text);
    analyse(text, Stage::kLookaheads);
    std::map<int, std::vector<int>> rules = rules_by_lhs();
    check_lookaheads(rules);
  }
}

// Precedence levels: every state after an operator adds the rules of all levels above and
// reaches the same state on each of their nonterminals, found again from the state last
// found on the nonterminal. The state after 'c' adds those of e3 and above with its own
// rules too, and its successor on e3 takes a kernel item of its own in place of that of e2's
// rule: as many items, on the same nonterminal, so it must not be taken for the other, nor the
// other for it afterwards. The symbols of the added rules come in order but for the tokens
// that the highest level begins with: one, or three numbered against their order there. Ten levels
// and twenty, the rules of w first and last.
TEST(RandomGrammars, PrecedenceLevelsAgreeWithAPlainDerivation) {
  auto levels = [](int count, const std::string& highest) {
    std::string text;
    for (int level = 0; level < count; ++level) {
      const std::string e = "e" + std::to_string(level);
      const std::string higher = "e" + std::to_string(level + 1);
      text += e + ": " + e + " O" + std::to_string(level) + " " + higher + " | " + higher + " ;\n";
    }
    return text + "e" + std::to_string(count) + ": " + highest + " ;\n";
  };
  const std::string w = "w: 'c' e3 'q' | 'c' v ;\nv: 'k' ;\n";
  for (int count : {10, 20}) {
    std::string tokens = "%token N3 N1 N2";
    for (int level = 0; level < count; ++level) tokens += " O" + std::to_string(level);
    for (const char* highest : {"'n'", "N2 | N1 | N3"})
      for (const std::string& text :
           {tokens + "\n%%\ns: e0 | w ;\n" + w + levels(count, highest),
            tokens + "\n%%\ns: e0 | w ;\n" + levels(count, highest) + w}) {
        SCOPED_TRACE(text);
        // the automaton first: the walks back along the rules of a wrong one end the run
        analyse(text, Stage::kAutomaton);
        std::map<int, std::vector<int>> rules = rules_by_lhs();
        check_automaton(rules);
        if (HasFailure()) return;
        analyse(text, Stage::kLookaheads);
        check_lookaheads(rules);
      }
  }
}

// Statements that begin with forty keywords: after each keyword the same states are entered
// on ID, NUM and OP, from forty states each. Of those, the state after ID reduces a rule that
// no walk back needs, the one after NUM reduces a rule that needs lookaheads, and the one after
// OP lies on the walks back along a rule that ends in a nonterminal; each grammar has them with
// lookaheads from three contexts, and with few or many tokens.
TEST(RandomGrammars, StatesEnteredFromManyStatesAgreeWithAPlainDerivation) {
  const char* ends[] = {"';'", "','", "'.'"};
  std::string keywords = "%token ID NUM OP";
  std::string statements = "t:";
  for (int k = 0; k < 40; ++k) {
    const std::string keyword = "K" + std::to_string(k);
    const std::string end = ends[k % 3];
    keywords += " " + keyword;
    statements += " " + keyword + " v " + end + " | " + keyword + " u " + end + " | " + keyword +
                  " z " + end + " |";
  }
  statements += " 'n' ;\n";
  const std::string rules = "s: t | s t ;\n" + statements +
                            "v: ID ;\nu: NUM | NUM '(' ')' ;\nz: OP y ;\ny: 'x' | 'x' y ;\n";
  std::string many_tokens = "\n%token";
  for (int t = 0; t < 520; ++t) many_tokens += " T" + std::to_string(t);
  for (const std::string& text :
       {keywords + "\n%%\n" + rules, keywords + many_tokens + "\n%%\n" + rules}) {
    SCOPED_TRACE(text);
    analyse(text, Stage::kLookaheads);
    std::map<int, std::vector<int>> rules_of = rules_by_lhs();
    check_lookaheads(rules_of);
  }
}

}  // namespace
