#include "report/report.h"

#include <cstdio>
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

namespace {

// The cross-reference sections build each line in a buffer and wrap it once it would
// pass a limit. The column is where the buffer starts on the current line.
class WrappedLine {
 public:
  // Starts an entry: its name is written at once and the buffer is empty.
  void start(const std::string& name) {
    put_text(streams.report_out, name);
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
      put_text(streams.report_out, buffer_);
      put_text(streams.report_out, "\n   ");
      column_ = 3;
      buffer_.clear();
    }
  }
  void end() {
    put_text(streams.report_out, buffer_);
    putc_unlocked('\n', streams.report_out);
  }

 private:
  std::string buffer_;
  int column_ = 0;
};

// The text, then blanks up to the width, as "%-4s" writes it: the report's lines are written
// without fprintf, which costs most of a big report's time.
void put_padded(std::string_view text, size_t width) {
  put_text(streams.report_out, text);
  for (size_t column = text.size(); column < width; ++column)
    putc_unlocked(' ', streams.report_out);
}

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

void write_rules_section() {
  fputs("\nGrammar\n", streams.report_out);
  for (int rule = 1; rule <= nrules; ++rule) {
    if (rule_lhs[rule] < 0) continue;
    // "rule %-4d %s ->"
    put_text(streams.report_out, "rule ");
    put_padded(std::to_string(rule), 4);
    putc_unlocked(' ', streams.report_out);
    put_text(streams.report_out, sym_names[rule_lhs[rule]]);
    put_text(streams.report_out, " ->");
    if (rule_items[rule_rhs[rule]] < 0) fputs("\t\t/* empty */", streams.report_out);
    for (int item = rule_rhs[rule]; rule_items[item] > 0; ++item) {
      putc_unlocked(' ', streams.report_out);
      put_text(streams.report_out, sym_names[rule_items[item]]);
    }
    putc_unlocked('\n', streams.report_out);
  }
}

// Tokens by user number; "$illegal.", which every unused number maps to, is left out.
void write_terminals_section(const std::vector<std::vector<int>>& users) {
  fputs("\nTerminals, with rules where they appear\n\n", streams.report_out);
  fprintf(streams.report_out, "%s (-1)\n", sym_names[0].c_str());
  WrappedLine line;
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

void write_nonterminals_section(const std::vector<std::vector<int>>& users) {
  fputs("\nNonterminals, with rules where they appear\n\n", streams.report_out);
  std::vector<std::vector<int>> defining(nsyms);
  for (int rule = 1; rule <= nrules; ++rule)
    if (rule_lhs[rule] >= 0) defining[rule_lhs[rule]].push_back(rule);
  WrappedLine line;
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

void write_grammar_listing() {
  write_rules_section();
  std::vector<std::vector<int>> users = rules_using_symbols();
  write_terminals_section(users);
  write_nonterminals_section(users);
}

int rule_of_item(int item) {
  while (rule_items[item] > 0) ++item;
  return -rule_items[item];
}

// Kernels of long rules make most of a big report: names go out a byte at a time, not
// through fprintf or fputs.
void write_kernel_items(int state) {
  const std::vector<int>& kernel = core_of_state[state];
  if (kernel.empty()) return;
  for (int item : kernel) {
    int rule = rule_of_item(item);
    put_text(streams.report_out, "    ");
    put_text(streams.report_out, sym_names[rule_lhs[rule]]);
    put_text(streams.report_out, "  ->  ");
    for (int before = rule_rhs[rule]; before < item; ++before) {
      put_text(streams.report_out, sym_names[rule_items[before]]);
      putc_unlocked(' ', streams.report_out);
    }
    putc_unlocked('.', streams.report_out);
    for (int after = item; rule_items[after] > 0; ++after) {
      putc_unlocked(' ', streams.report_out);
      put_text(streams.report_out, sym_names[rule_items[after]]);
    }
    put_text(streams.report_out, "   (rule ");
    write_decimal(streams.report_out, rule);
    put_text(streams.report_out, ")\n");
  }
  putc_unlocked('\n', streams.report_out);
}

// The symbol of an action line, as "    %-4s\t" writes it.
void put_action_symbol(const std::string& name) {
  put_text(streams.report_out, "    ");
  put_padded(name, 4);
  putc_unlocked('\t', streams.report_out);
}

void write_state_actions(int state) {
  const std::vector<int>& successors = shifts_of_state[state];
  const std::vector<int>& reductions = reductions_of_state[state];
  if (successors.empty() && reductions.empty()) {
    fputs(state == accept_state ? "    $default\taccept\n" : "    NO ACTIONS\n",
          streams.report_out);
    return;
  }

  size_t position = 0;
  for (; position < successors.size(); ++position) {
    int successor = successors[position];
    if (successor == 0) continue;
    int symbol = state_symbol[successor];
    if (symbol >= ntokens) break;
    if (symbol == 0) {
      put_text(streams.report_out, "    $   \tgo to state ");
    } else {
      put_action_symbol(sym_names[symbol]);
      put_text(streams.report_out, "shift, and go to state ");
    }
    write_decimal(streams.report_out, successor);
    putc_unlocked('\n', streams.report_out);
  }
  if (position > 0) putc_unlocked('\n', streams.report_out);

  const std::vector<int>& errors = nonassoc_errors[state];
  for (int token : errors)
    if (token != 0)
      fprintf(streams.report_out, "    %-4s\terror (nonassociative)\n", sym_names[token].c_str());
  if (!errors.empty()) putc_unlocked('\n', streams.report_out);

  if (!reductions.empty()) {
    if (state_consistent[state]) {
      put_text(streams.report_out, "    $default\treduce using rule ");
      write_decimal(streams.report_out, reductions.front());
      put_text(streams.report_out, " (");
      put_text(streams.report_out, sym_names[rule_lhs[reductions.front()]]);
      put_text(streams.report_out, ")\n\n");
    } else {
      write_state_reductions(state);
    }
  }

  if (position < successors.size()) {
    for (; position < successors.size(); ++position) {
      int successor = successors[position];
      if (successor == 0) continue;
      put_action_symbol(sym_names[state_symbol[successor]]);
      put_text(streams.report_out, "go to state ");
      write_decimal(streams.report_out, successor);
      putc_unlocked('\n', streams.report_out);
    }
    putc_unlocked('\n', streams.report_out);
  }
}

void write_state(int state) {
  put_text(streams.report_out, "\n\nstate ");
  write_decimal(streams.report_out, state);
  put_text(streams.report_out, "\n\n");
  write_kernel_items(state);
  write_state_actions(state);
}

}  // namespace

void write_verbose_report() {
  write_conflicting_states();
  write_grammar_listing();
  for (int state = 0; state < nstates; ++state) write_state(state);
}
