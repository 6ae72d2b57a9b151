#include "report/conflict_listing.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "analysis/bitset.h"
#include "analysis/conflicts.h"
#include "analysis/lookaheads.h"
#include "analysis/lr0.h"
#include "driver/files.h"
#include "reader/grammar.h"
#include "report/report_text.h"

namespace {

// The tokens the state shifts, and a second set.
std::vector<uint32_t> shifted;
std::vector<uint32_t> scratch;

// "    %-4s\treduce using rule %d (%s)\n", the reduction in brackets when overruled.
void write_reduction(TextBlock& out, int token, int rule, bool overruled) {
  append_action_line(out, sym_names[token],
                     overruled ? "[reduce using rule " : "reduce using rule ", rule, " (",
                     sym_names[rule_lhs[rule]], overruled ? ")]\n" : ")\n");
}

// "    $default\treduce using rule %d (%s)\n"
void write_default_reduction(TextBlock& out, int rule) {
  append_action_line(out, "$default", "reduce using rule ", rule, " (", sym_names[rule_lhs[rule]],
                     ")\n");
}

}  // namespace

void write_conflicting_states() {
  for (const StateConflicts& state : remaining_conflicts) {
    fprintf(streams.report_out, "State %d contains", state.state);
    write_conflict_counts(streams.report_out, state.shift_reduce, state.reduce_reduce);
  }
}

// note [report reductions]: each token shows its effective action once (a shift is listed
// with the shifts, a reduction here) and every other rule that could reduce on it in
// brackets; the rule with the most tokens left over becomes the "$default" line, unless
// the state shifts the error token. A rule with no token left over never becomes it, which
// the tables' default may (see note [default reductions] in action_tables.cc).
void write_state_reductions(TextBlock& out, int state) {
  shifted.resize(tokenset_words);
  scratch.resize(tokenset_words);
  int first = state_lookaheads[state];
  int last = state_lookaheads[state + 1];
  if (first == last) return;
  collect_shifted_tokens(state, shifted.data());
  bool default_allowed = !bit_test(shifted.data(), error_token);
  for (int token : nonassoc_errors[state])
    if (token != 0) bit_set(shifted.data(), token);

  if (last - first == 1 && default_allowed) {
    int rule = lookahead_rule[first];
    const uint32_t* tokens = lookahead_row(first);
    // only the words that hold a shifted token can have a line: a state shifts few tokens
    int first_word = tokenset_words;
    int end_word = 0;
    for (int successor : shifts_of_state[state]) {
      if (successor == 0) continue;
      if (state_symbol[successor] >= ntokens) break;
      first_word = std::min(first_word, state_symbol[successor] / 32);
      end_word = std::max(end_word, state_symbol[successor] / 32 + 1);
    }
    for (int token : nonassoc_errors[state]) {
      first_word = std::min(first_word, token / 32);
      end_word = std::max(end_word, token / 32 + 1);
    }
    for (int w = first_word; w < end_word; ++w)
      for_each_bit(tokens[w] & shifted[w], w,
                   [&](int token) { write_reduction(out, token, rule, true); });
    write_default_reduction(out, rule);
    out.append('\n');
    return;
  }

  int default_row = -1;
  if (default_allowed) {
    uint32_t* taken = shifted.data();
    int most = 0;
    for (int row = first; row < last; ++row) {
      const uint32_t* tokens = lookahead_row(row);
      int candidates = 0;
      for (int w = 0; w < tokenset_words; ++w) candidates += word_count(tokens[w] & ~taken[w]);
      if (candidates > most) {
        most = candidates;
        default_row = row;
      }
      bitset_or(taken, tokens, tokenset_words);
    }
  }

  collect_shifted_tokens(state, shifted.data());
  // Only tokens in some row have lines.
  bitset_clear(scratch.data(), tokenset_words);
  for (int row = first; row < last; ++row)
    bitset_or(scratch.data(), lookahead_row(row), tokenset_words);
  for_each_member(scratch.data(), tokenset_words, [&](int token) {
    bool claimed = bit_test(shifted.data(), token);
    bool default_held = false;
    for (int row = first; row < last; ++row) {
      if (!bit_test(lookahead_row(row), token)) continue;
      if (!claimed) {
        if (row == default_row)
          default_held = true;
        else
          write_reduction(out, token, lookahead_rule[row], false);
        claimed = true;
      } else {
        if (default_held) {
          write_reduction(out, token, lookahead_rule[default_row], false);
          default_held = false;
        }
        write_reduction(out, token, lookahead_rule[row], true);
      }
    }
  });
  if (default_row >= 0) write_default_reduction(out, lookahead_rule[default_row]);
  out.append('\n');
}
