/*
 * Builds grammar texts sized to land just past each 16-bit limit of the generator, and pairs each
 * with the fatal message expected without LARGE_TABLES. grammar_with_states and grammar_with_gotos
 * subtract a fixed base count from the requested total to get how many filler rules to add. past
 * prefixes "%name x" and works out the error line. with_large_tables then puts the define after
 * that first line.
 */
#include "support/limit_grammars.h"

#include <algorithm>

GrammarText grammar_with_states(int construction_states) {
  // The base is 1 + 190 * (3 + 169) + 20 = 32701 states, so a request of 32765 adds 64 filler
  // rules.
  int fillers = construction_states - 32701;
  GrammarText grammar{"%token", ""};
  int context = 0;
  // Every pair j < k of the 20 chain rules gets its own token, which makes 190 contexts numbered 0
  // to 189.
  for (int j = 0; j < 20; ++j)
    for (int k = j + 1; k < 20; ++k, ++context) {
      std::string t = "T" + std::to_string(context);
      grammar.declarations += " " + t;
      grammar.rules +=
          "s: " + t + " c" + std::to_string(j) + " | " + t + " c" + std::to_string(k) + " ;\n";
    }
  for (int f = 0; f < fillers; ++f) {
    grammar.declarations += " U" + std::to_string(f);
    grammar.rules += "s: U" + std::to_string(f) + " ;\n";
  }
  std::string ys;
  // The 168 'y' literals give each chain its 169 states.
  for (int y = 0; y < 168; ++y) ys += " 'y'";
  for (int j = 0; j < 20; ++j) {
    grammar.declarations += " E" + std::to_string(j);
    grammar.rules += "c" + std::to_string(j) + ": 'x'" + ys + " E" + std::to_string(j) + " ;\n";
  }
  return grammar;
}

GrammarText grammar_with_gotos(int gotos) {
  // 163 * 201 = 32763 gotos plus the one on s from state 0 make 32764, so asking for 32768 adds 4
  // rules s: V q.
  int extra = gotos - 1 - 163 * 201;
  GrammarText grammar{"%token", ""};
  for (int i = 0; i < 163; ++i) {
    grammar.declarations += " T" + std::to_string(i);
    grammar.rules += "s: T" + std::to_string(i) + " w ;\n";
  }
  for (int e = 0; e < extra; ++e) {
    grammar.declarations += " V" + std::to_string(e);
    grammar.rules += "s: V" + std::to_string(e) + " q ;\n";
  }
  grammar.rules += "q: 'r' ;\n";
  for (int j = 0; j < 200; ++j) {
    std::string a = "a" + std::to_string(j);
    grammar.declarations += " A" + std::to_string(j);
    // Each a_j is its own nonterminal reached through w, so each of the 163 states after T_i gets
    // a goto on it.
    grammar.rules += "w: " + a + " ;\n" + a + ": A" + std::to_string(j) + " ;\n";
  }
  return grammar;
}

GrammarText operator_levels(int n) {
  GrammarText grammar;
  for (int i = 0; i < n; ++i)
    grammar.declarations += (i ? "\n" : "") + std::string("%left O") + std::to_string(i);
  grammar.rules = "e:";
  for (int i = 0; i < n; ++i) grammar.rules += " e O" + std::to_string(i) + " e |";
  grammar.rules += " 'n' ;\n";
  return grammar;
}

namespace {

int lines_of(const std::string& text) {
  return int(std::count(text.begin(), text.end(), '\n'));
}

std::string fatal(int line, const std::string& message) {
  return "\"test.y\", line " + std::to_string(line) + ": " + message + "\n";
}

// A grammar past a limit: the run ends on the last line of the grammar when it counts its
// rules or items, after the last line once the whole grammar has been read.
PastLimit past(std::string name, const GrammarText& grammar, std::string message, int yyflag,
               bool found_at_end) {
  std::string text = "%name x\n" + grammar.text();
  int line = lines_of(text) + (found_at_end ? 1 : 0);
  return {std::move(name), text, fatal(line, message), yyflag};
}

}  // namespace

std::vector<PastLimit> grammars_past_limits() {
  constexpr int kFlag = -32768;
  // -(1 << 30) is -1073741824.
  constexpr int kLargeFlag = -(1 << 30);
  // "$", "error", "$illegal.", 32764 tokens and s: 32768 symbols; the automatic user
  // numbers of the tokens pass 32767 too
  GrammarText symbols{"%token", "s: t0 ;\n"};
  // Tokens t0 to t32763, with t0 the only one a rule uses.
  for (int i = 0; i < 32764; ++i) symbols.declarations += " t" + std::to_string(i);
  // one item for each of the 32768 empty rules, all of them reduced in state 0
  GrammarText rules{"", ""};
  // 32768 empty alternatives, all for the one nonterminal a.
  for (int i = 0; i < 32768; ++i) rules.rules += "a:;\n";
  // three items for each of 11000 rules s: t_i u_j, in 11114 states
  GrammarText items{"%token", "s:"};
  for (int i = 0; i < 110; ++i) items.declarations += " t" + std::to_string(i);
  for (int j = 0; j < 100; ++j) items.declarations += " u" + std::to_string(j);
  for (int i = 0; i < 110; ++i)
    for (int j = 0; j < 100; ++j)
      items.rules +=
          std::string(i + j ? " |" : "") + " t" + std::to_string(i) + " u" + std::to_string(j);
  items.rules += " ;\n";
  return {
      past("Symbols", symbols, "too many symbols (tokens plus nonterminals); maximum 32767", kFlag,
           true),
      past("Rules", rules, "too many rules; maximum 32767", kLargeFlag, false),
      past("Items", items, "too many items; maximum 32767", kFlag, false),
      past("States", grammar_with_states(32765), "limit of 32767 exceeded, too many states",
           kLargeFlag, true),
      past("Gotos", grammar_with_gotos(32768), "limit of 32767 exceeded, too many gotos", kFlag,
           true),
      past("TableSize", operator_levels(260), "maximum table size (32767) exceeded", kFlag, true),
  };
}

std::string with_large_tables(const std::string& grammar) {
  // With no newline, npos + 1 wraps to 0 and the define goes in front of the whole text.
  size_t first_line_end = grammar.find('\n') + 1;
  return grammar.substr(0, first_line_end) + "%define LARGE_TABLES\n" +
         grammar.substr(first_line_end);
}
