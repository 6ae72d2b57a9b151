#include "report/report.h"

#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/conflicts.h"
#include "analysis/lookaheads.h"
#include "analysis/lr0.h"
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
    buffer_.clear();
  }
  void append(const std::string& text) { buffer_ += text; }
  // " n", for the rule numbers of the lists
  void append_rule(int rule) {
    buffer_ += ' ';
    append_decimal(buffer_, rule);
  }
  void wrap_beyond(int limit) {
    if (column_ + int(buffer_.size()) > limit) {
      out_.append(buffer_);
      out_.append("\n   ");
      column_ = 3;
      buffer_.clear();
    }
  }
  void end() {
    out_.append(buffer_);
    out_.append('\n');
  }

 private:
  TextBlock& out_;
  std::string buffer_;
  int column_ = 0;
};

// For each symbol, the rules whose right side holds it, each rule once and in rule order.
// A right side is read up to its first entry that is not a symbol, so a rule removed as
// useless counts with what is left of it.
std::vector<std::vector<int>> rules_using_symbols() {
  std::vector<std::vector<int>> rules(nsyms);
  for (int rule = 1; rule <= nrules; ++rule) {
    for (int item = rule_rhs[rule]; rule_items[item] > 0; ++item) {
      std::vector<int>& users = rules[rule_items[item]];
      if (users.empty() || users.back() != rule) users.push_back(rule);
    }
  }
  return rules;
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
void write_terminals_section(TextBlock& out, const std::vector<std::vector<int>>& users) {
  out.append("\nTerminals, with rules where they appear\n\n");
  out.append(sym_names[0]);
  out.append(" (-1)\n");
  WrappedLine line(out);
  for (int user_number = 0; user_number <= max_user_token; ++user_number) {
    int token = token_map[user_number];
    if (token == 2) continue;
    line.start(sym_names[token]);
    line.wrap_beyond(50);
    line.append(" (" + std::to_string(user_number) + ")");
    for (int rule : users[token]) {
      line.wrap_beyond(65);
      line.append_rule(rule);
    }
    line.end();
  }
}

void write_nonterminals_section(TextBlock& out, const std::vector<std::vector<int>>& users) {
  out.append("\nNonterminals, with rules where they appear\n\n");
  std::vector<std::vector<int>> defining(nsyms);
  for (int rule = 1; rule <= nrules; ++rule)
    if (rule_lhs[rule] >= 0) defining[rule_lhs[rule]].push_back(rule);
  WrappedLine line(out);
  for (int symbol = ntokens; symbol < nsyms; ++symbol) {
    line.start(sym_names[symbol]);
    line.append(" (" + std::to_string(symbol) + ")");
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
  std::vector<std::vector<int>> users = rules_using_symbols();
  write_terminals_section(out, users);
  write_nonterminals_section(out, users);
}

// The right sides of the rules as kernel items show them, made once: kernels of long rules
// make most of a big report, and an item's line is then a few pieces of one text. A rule's
// text is its right side's names, each followed by a blank; an item's offset is where the
// name of the symbol after its dot begins, or where its rule's text ends.
class ItemTexts {
 public:
  ItemTexts()
      : offset_(size_t(nitems) + 1, 0), rule_(size_t(nitems) + 1, 0), end_(size_t(nrules) + 1, 0) {
    for (int rule = 1; rule <= nrules; ++rule) {
      if (rule_lhs[rule] < 0) continue;
      int item = rule_rhs[rule];
      for (; rule_items[item] > 0; ++item) {
        offset_[item] = int(text_.size());
        rule_[item] = rule;
        text_ += sym_names[rule_items[item]];
        text_ += ' ';
      }
      offset_[item] = int(text_.size());
      rule_[item] = rule;
      end_[rule] = int(text_.size());
    }
  }

  int rule_of(int item) const { return rule_[item]; }

  // "    %s  ->  " the left side, the names before the dot, ".", the names after it, each
  // after a blank, then "   (rule %d)\n"
  void write(TextBlock& out, int item) const {
    const int rule = rule_[item];
    const std::string_view text = text_;
    const int first = offset_[rule_rhs[rule]];
    const int dot = offset_[item];
    const int end = end_[rule];
    const SymbolName left = sym_names[rule_lhs[rule]];
    // most lines fit the block's room and are put together there in one piece
    if (left.size() + size_t(end - first) + 40 <= TextBlock::kMaxRoom) {
      char* p = out.room(left.size() + size_t(end - first) + 40);
      std::memcpy(p, "    ", 4);
      p = number_text::copy_piece(p + 4, left.data(), left.size());
      std::memcpy(p, "  ->  ", 6);
      p = number_text::copy_piece(p + 6, text.data() + first, size_t(dot - first));
      *p++ = '.';
      if (end > dot) {
        *p++ = ' ';
        p = number_text::copy_piece(p, text.data() + dot, size_t(end - dot - 1));
      }
      std::memcpy(p, "   (rule ", 9);
      char digits[12];
      char* const digits_end = digits + sizeof digits;
      const char* first_digit = number_text::format_decimal(digits_end, rule);
      p = number_text::copy_piece(p + 9, first_digit, size_t(digits_end - first_digit));
      std::memcpy(p, ")\n", 2);
      out.end_at(p + 2);
      return;
    }
    out.append("    ");
    out.append(sym_names[rule_lhs[rule]]);
    out.append("  ->  ");
    out.append(text.substr(size_t(first), size_t(dot - first)));
    out.append('.');
    if (end > dot) {
      out.append(' ');
      out.append(text.substr(size_t(dot), size_t(end - dot - 1)));
    }
    out.append("   (rule ");
    out.append_decimal(rule);
    out.append(")\n");
  }

 private:
  std::string text_;
  std::vector<int> offset_;  // per item
  std::vector<int> rule_;    // per item
  std::vector<int> end_;     // per rule, where its text ends
};

void write_kernel_items(TextBlock& out, const ItemTexts& items, int state) {
  std::span<const int> kernel = core_of_state[state];
  if (kernel.empty()) return;
  for (int item : kernel) items.write(out, item);
  out.append('\n');
}

void write_state_actions(TextBlock& out, int state) {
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
    int symbol = state_symbol[successor];
    if (symbol >= ntokens) break;
    if (symbol == 0) {
      out.append("    $   \tgo to state ");
    } else {
      append_action_symbol(out, sym_names[symbol]);
      out.append("shift, and go to state ");
    }
    out.append_decimal(successor);
    out.append('\n');
  }
  if (position > 0) out.append('\n');

  const std::vector<int>& errors = nonassoc_errors[state];
  for (int token : errors) {
    if (token == 0) continue;
    append_action_symbol(out, sym_names[token]);
    out.append("error (nonassociative)\n");
  }
  if (!errors.empty()) out.append('\n');

  if (!reductions.empty()) {
    if (state_consistent[state]) {
      out.append("    $default\treduce using rule ");
      out.append_decimal(reductions.front());
      out.append(" (");
      out.append(sym_names[rule_lhs[reductions.front()]]);
      out.append(")\n\n");
    } else {
      write_state_reductions(out, state);
    }
  }

  if (position < successors.size()) {
    for (; position < successors.size(); ++position) {
      int successor = successors[position];
      if (successor == 0) continue;
      append_action_symbol(out, sym_names[state_symbol[successor]]);
      out.append("go to state ");
      out.append_decimal(successor);
      out.append('\n');
    }
    out.append('\n');
  }
}

void write_state(TextBlock& out, const ItemTexts& items, int state) {
  out.append("\n\nstate ");
  out.append_decimal(state);
  out.append("\n\n");
  write_kernel_items(out, items, state);
  write_state_actions(out, state);
}

}  // namespace

void write_verbose_report() {
  write_conflicting_states();
  TextBlock out(streams.report_out);
  write_grammar_listing(out);
  const ItemTexts items;
  for (int state = 0; state < nstates; ++state) write_state(out, items, state);
}
