#include "report/report.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/conflicts.h"
#include "analysis/lookaheads.h"
#include "analysis/lr0.h"
#include "driver/diagnostics.h"
#include "driver/files.h"
#include "output/number_list.h"
#include "reader/grammar.h"
#include "report/conflict_listing.h"
#include "report/report_text.h"

namespace {

// The cross-reference sections build each line in a buffer and wrap it once it would
// pass a limit. The column is where the buffer starts on the current line.
class WrappedLine {
 public:
  explicit WrappedLine(TextBlock& out) : out_(out) {}
  // Starts an entry: its name is written at once and the buffer is empty.
  void start(std::string_view name) {
    out_.append(name);
    column_ = int(name.size());
    size_ = 0;
  }
  void append(std::string_view text) {
    make_room(text.size());
    size_ = size_t(number_text::copy_piece(buffer_ + size_, text.data(), text.size()) - buffer_);
  }
  // " (n)", for the symbol numbers
  void append_number(int number) {
    make_room(2 + 11 + 1);
    char* p = buffer_ + size_;
    std::memcpy(p, " (", 2);
    p = number_text::put_decimal(p + 2, number);
    *p++ = ')';
    size_ = size_t(p - buffer_);
  }
  // " n", for the rule numbers of the lists
  void append_rule(int rule) {
    make_room(1 + 11);
    buffer_[size_] = ' ';
    size_ = size_t(number_text::put_decimal(buffer_ + size_ + 1, rule) - buffer_);
  }
  void wrap_beyond(int limit) {
    if (column_ + int(size_) > limit) {
      out_.append(std::string_view(buffer_, size_));
      out_.append("\n   ");
      column_ = 3;
      size_ = 0;
    }
  }
  void end() {
    out_.append(std::string_view(buffer_, size_));
    out_.append('\n');
  }

 private:
  // A wrap test with a limit of at most 65 columns comes before every piece but an entry's
  // first and a comma after its rules, and no piece is longer than 14 bytes: the buffer
  // never holds more than 65 + 14 + 1.
  void make_room(size_t size) {
    if (size > sizeof buffer_ - size_) internal_error("WrappedLine");
  }

  TextBlock& out_;
  char buffer_[128];
  size_t size_ = 0;
  int column_ = 0;
};

// Lists of rules, one per symbol, kept one after another: a grammar may have tens of
// thousands of symbols, and a vector for each cost an allocation and a free apiece.
class RuleLists {
 public:
  // Lists the rule under the symbol for each call of add(symbol, rule) that for_each_pair
  // makes, in the order made, but for a rule given twice in a row under the same symbol.
  template <typename ForEachPair>
  explicit RuleLists(ForEachPair for_each_pair) : start_(size_t(nsyms) + 1, 0) {
    std::vector<int> last(size_t(nsyms), 0);  // rules count from 1
    for_each_pair([&](int symbol, int rule) {
      if (last[symbol] == rule) return;
      last[symbol] = rule;
      ++start_[size_t(symbol) + 1];
    });
    for (int symbol = 0; symbol < nsyms; ++symbol) start_[symbol + 1] += start_[symbol];
    rules_.resize(size_t(start_[nsyms]));
    std::vector<int> fill(start_.begin(), start_.end() - 1);
    std::fill(last.begin(), last.end(), 0);
    for_each_pair([&](int symbol, int rule) {
      if (last[symbol] == rule) return;
      last[symbol] = rule;
      rules_[size_t(fill[symbol]++)] = rule;
    });
  }

  std::span<const int> operator[](int symbol) const {
    return {rules_.data() + start_[symbol], rules_.data() + start_[symbol + 1]};
  }

 private:
  std::vector<int> start_;  // per symbol, where its list begins, then where the last ends
  std::vector<int> rules_;
};

// For each symbol, the rules whose right side holds it, each rule once and in rule order.
// A right side is read up to its first entry that is not a symbol, so a rule removed as
// useless counts with what is left of it.
RuleLists rules_using_symbols() {
  return RuleLists([](auto add) {
    for (int rule = 1; rule <= nrules; ++rule)
      for (int item = rule_rhs[rule]; rule_items[item] > 0; ++item) add(rule_items[item], rule);
  });
}

// For each symbol, the rules it is the left side of.
RuleLists rules_defining_symbols() {
  return RuleLists([](auto add) {
    for (int rule = 1; rule <= nrules; ++rule)
      if (rule_lhs[rule] >= 0) add(rule_lhs[rule], rule);
  });
}

void write_rules_section(TextBlock& out) {
  out.append("\nGrammar\n");
  for (int rule = 1; rule <= nrules; ++rule) {
    if (rule_lhs[rule] < 0) continue;
    // "rule %-4d %s ->"
    out.append("rule ");
    append_padded(out, std::to_string(rule), 4);
    out.append(' ');
    out.append(sym_names[rule_lhs[rule]]);
    out.append(" ->");
    if (rule_items[rule_rhs[rule]] < 0) out.append("\t\t/* empty */");
    for (int item = rule_rhs[rule]; rule_items[item] > 0; ++item) {
      out.append(' ');
      out.append(sym_names[rule_items[item]]);
    }
    out.append('\n');
  }
}

// Tokens by user number; "$illegal.", which every unused number maps to, is left out.
void write_terminals_section(TextBlock& out, const RuleLists& users) {
  out.append("\nTerminals, with rules where they appear\n\n");
  out.append(sym_names[0]);
  out.append(" (-1)\n");
  WrappedLine line(out);
  for (int user_number = 0; user_number <= max_user_token; ++user_number) {
    int token = token_map[user_number];
    if (token == 2) continue;
    line.start(sym_names[token]);
    line.wrap_beyond(50);
    line.append_number(user_number);
    for (int rule : users[token]) {
      line.wrap_beyond(65);
      line.append_rule(rule);
    }
    line.end();
  }
}

void write_nonterminals_section(TextBlock& out, const RuleLists& users) {
  out.append("\nNonterminals, with rules where they appear\n\n");
  const RuleLists defining = rules_defining_symbols();
  WrappedLine line(out);
  for (int symbol = ntokens; symbol < nsyms; ++symbol) {
    line.start(sym_names[symbol]);
    line.append_number(symbol);
    line.wrap_beyond(0);
    if (!defining[symbol].empty()) {
      line.wrap_beyond(50);
      line.append(" on left:");
      for (int rule : defining[symbol]) {
        line.wrap_beyond(65);
        line.append_rule(rule);
      }
      // the line is tested once more for every later rule; one test stands for them all
      if (defining[symbol].back() < nrules) line.wrap_beyond(65);
    }
    if (!users[symbol].empty()) {
      if (!defining[symbol].empty()) line.append(",");
      line.wrap_beyond(50);
      line.append(" on right:");
      for (int rule : users[symbol]) {
        line.wrap_beyond(65);
        line.append_rule(rule);
      }
    }
    line.end();
  }
}

void write_grammar_listing(TextBlock& out) {
  write_rules_section(out);
  const RuleLists users = rules_using_symbols();
  write_terminals_section(out, users);
  write_nonterminals_section(out, users);
}

// The kernel item lines of each rule, made once: kernels of long rules make most of a big
// report. A rule's line is "    %s  ->  " with its left side, its right side's names, each
// followed by a blank, and "  (rule %d)\n"; an item's line is the rule's line with ". "
// put where the name of the symbol after its dot begins, or before the "  (rule".
class ItemTexts {
 public:
  ItemTexts()
      : offset_(size_t(nitems) + 1, 0), rule_(size_t(nitems) + 1, 0), line_(size_t(nrules) + 1) {
    // sized first: grown by doubling, the text would touch twice its pages
    size_t size = 0;
    for (int rule = 1; rule <= nrules; ++rule) {
      if (rule_lhs[rule] < 0) continue;
      // the pieces' sizes, counting their ends, cover a rule number of up to 11 characters
      size += sym_names[rule_lhs[rule]].size() + sizeof "    " + sizeof "  ->  " +
              sizeof "  (rule " + 11 + sizeof ")\n";
      for (int item = rule_rhs[rule]; rule_items[item] > 0; ++item)
        size += sym_names[rule_items[item]].size() + 1;
    }
    // put together in place, as pieces appended to a string cost a call each
    text_.reset(new char[size]);
    char* const text = text_.get();
    char* p = text;
    auto put = [&p](std::string_view piece) {
      p = number_text::copy_piece(p, piece.data(), piece.size());
    };
    for (int rule = 1; rule <= nrules; ++rule) {
      if (rule_lhs[rule] < 0) continue;
      line_[rule].first = int(p - text);
      put("    ");
      put(sym_names[rule_lhs[rule]]);
      put("  ->  ");
      int item = rule_rhs[rule];
      for (; rule_items[item] > 0; ++item) {
        offset_[item] = int(p - text);
        rule_[item] = rule;
        put(sym_names[rule_items[item]]);
        *p++ = ' ';
      }
      offset_[item] = int(p - text);
      rule_[item] = rule;
      put("  (rule ");
      p = number_text::put_decimal(p, rule);
      put(")\n");
      line_[rule].second = int(p - text);
    }
  }

  int rule_of(int item) const { return rule_[item]; }

  void write(TextBlock& out, int item) const {
    const auto [begin, end] = line_[rule_[item]];
    const int dot = offset_[item];
    const char* text = text_.get();
    const size_t size = size_t(end - begin) + 2;
    // most lines fit the block's room and are put together there in one piece
    if (size <= TextBlock::kMaxRoom) {
      char* p = number_text::copy_piece(out.room(size), text + begin, size_t(dot - begin));
      std::memcpy(p, ". ", 2);
      out.end_at(number_text::copy_piece(p + 2, text + dot, size_t(end - dot)));
      return;
    }
    out.append(std::string_view(text + begin, size_t(dot - begin)));
    out.append(". ");
    out.append(std::string_view(text + dot, size_t(end - dot)));
  }

 private:
  std::unique_ptr<char[]> text_;
  std::vector<int> offset_;                // per item
  std::vector<int> rule_;                  // per item
  std::vector<std::pair<int, int>> line_;  // per rule, where its line begins and ends
};

// The action line of each transition: "    %-4s\t" with the symbol's name ("$" for the end
// of input), then "shift, and go to state %d\n" for a token or "go to state %d\n" for a
// nonterminal or the end. A state is entered on one symbol only, so the line is known from
// the state it enters. Where states are entered several times each on average, as in big
// grammars whose report lists a hundred thousand transitions into a few thousand states,
// the lines are made once per state and copied; elsewhere a text per state would cost
// more pages than it saves work, and each line is written as it comes.
class TransitionLines {
 public:
  TransitionLines() {
    size_t transitions = 0;
    for (int state = 0; state < nstates; ++state) transitions += shifts_of_state[state].size();
    if (transitions < 4 * size_t(nstates)) return;
    static constexpr std::string_view kShift = "\tshift, and go to state ";
    // room for the longest lines, which are put together in place
    size_t size = 0;
    for (int state = 1; state < nstates; ++state)
      size += 4 + std::max<size_t>(name_of(state).size(), 4) + kShift.size() + 20 + 1;
    // new char[], unlike a string's resize, leaves the room unwritten
    text_.reset(new char[size]);
    start_.assign(size_t(nstates) + 1, 0);
    char* const text = text_.get();
    char* p = text;
    for (int state = 1; state < nstates; ++state) {
      start_[state] = int(p - text);
      const std::string_view name = name_of(state);
      // the indent and the padding of a short name, which the name then overwrites
      std::memcpy(p, "        ", 8);
      p = std::max(number_text::copy_piece(p + 4, name.data(), name.size()), p + 8);
      *p++ = '\t';
      const std::string_view action = action_of(state);
      p = number_text::copy_piece(p, action.data(), action.size());
      p = number_text::put_decimal(p, state);
      *p++ = '\n';
    }
    start_[nstates] = int(p - text);
  }

  // The line of the transition into the state.
  void write(TextBlock& out, int state) const {
    if (text_ == nullptr) {
      write_directly(out, state);
      return;
    }
    out.append(
        std::string_view(text_.get() + start_[state], size_t(start_[state + 1] - start_[state])));
  }

 private:
  // kept out of write(), which copies most lines of a big report
  [[gnu::noinline]] static void write_directly(TextBlock& out, int state) {
    append_action_line(out, name_of(state), action_of(state), state, "\n");
  }
  static std::string_view name_of(int state) {
    const int symbol = state_symbol[state];
    return symbol == 0 ? std::string_view("$") : std::string_view(sym_names[symbol]);
  }
  static std::string_view action_of(int state) {
    const int symbol = state_symbol[state];
    return symbol > 0 && symbol < ntokens ? "shift, and go to state " : "go to state ";
  }

  std::unique_ptr<char[]> text_;  // none when the lines are written as they come
  std::vector<int> start_;        // per state, where its line begins; state 0 is entered by none
};

void write_kernel_items(TextBlock& out, const ItemTexts& items, int state) {
  std::span<const int> kernel = core_of_state[state];
  if (kernel.empty()) return;
  for (int item : kernel) items.write(out, item);
  out.append('\n');
}

void write_state_actions(TextBlock& out, const TransitionLines& lines, int state) {
  std::span<const int> successors = shifts_of_state[state];
  std::span<const int> reductions = reductions_of_state[state];
  if (successors.empty() && reductions.empty()) {
    out.append(state == accept_state ? "    $default\taccept\n" : "    NO ACTIONS\n");
    return;
  }

  size_t position = 0;
  for (; position < successors.size(); ++position) {
    int successor = successors[position];
    if (successor == 0) continue;
    if (state_symbol[successor] >= ntokens) break;
    lines.write(out, successor);
  }
  if (position > 0) out.append('\n');

  std::span<const int> errors = nonassoc_errors[state];
  for (int token : errors) {
    if (token == 0) continue;
    append_action_symbol(out, sym_names[token]);
    out.append("error (nonassociative)\n");
  }
  if (!errors.empty()) out.append('\n');

  if (!reductions.empty()) {
    if (state_consistent[state]) {
      append_action_line(out, "$default", "reduce using rule ", reductions.front(), " (",
                         sym_names[rule_lhs[reductions.front()]], ")\n\n");
    } else {
      write_state_reductions(out, state);
    }
  }

  if (position < successors.size()) {
    for (; position < successors.size(); ++position) {
      int successor = successors[position];
      if (successor == 0) continue;
      lines.write(out, successor);
    }
    out.append('\n');
  }
}

void write_state(TextBlock& out, const ItemTexts& items, const TransitionLines& lines, int state) {
  out.append("\n\nstate ");
  out.append_decimal(state);
  out.append("\n\n");
  write_kernel_items(out, items, state);
  write_state_actions(out, lines, state);
}

}  // namespace

void write_verbose_report() {
  write_conflicting_states();
  TextBlock out(streams.report_out);
  write_grammar_listing(out);
  const ItemTexts items;
  const TransitionLines lines;
  for (int state = 0; state < nstates; ++state) write_state(out, items, lines, state);
}
