#include "output/action_tables.h"

#include <bit>
#include <cstdio>
#include <vector>

#include "analysis/conflicts.h"
#include "analysis/lookaheads.h"
#include "analysis/lr0.h"
#include "driver/files.h"
#include "output/number_list.h"
#include "output/pack.h"
#include "reader/grammar.h"

namespace {

constexpr int16_t explicit_error = -32768;  // YYFLAG: an error that overrides the default

// The action row of one state, with the tokens that hold an entry marked so that a state
// costs its entries, not the number of tokens.
class ActionRow {
 public:
  ActionRow() : entries_(ntokens, 0), touched_(tokenset_words, 0) {}

  int16_t get(int token) const { return entries_[token]; }
  void set(int token, int16_t action) {
    entries_[token] = action;
    touched_[token / 32] |= uint32_t{1} << (token % 32);
  }
  // Calls visit(token) for every token that was given an entry, in token order.
  template <typename Visit>
  void for_each_touched(Visit visit) const {
    for (int word = 0; word < tokenset_words; ++word)
      for (uint32_t bits = touched_[word]; bits != 0; bits &= bits - 1)
        visit(word * 32 + std::countr_zero(bits));
  }
  // The non-zero entries as a vector; the row is cleared for the next state.
  ActionVector take_vector() {
    ActionVector vector;
    for_each_touched([&](int token) {
      if (entries_[token] != 0) {
        vector.keys.push_back(int16_t(token));
        vector.values.push_back(entries_[token]);
      }
      entries_[token] = 0;
    });
    std::fill(touched_.begin(), touched_.end(), 0);
    return vector;
  }

 private:
  std::vector<int16_t> entries_;
  std::vector<uint32_t> touched_;
};

// note [default reductions]: the rule that reduces on the most tokens becomes the state's
// default, the earlier row winning ties, also when every row counts 0 (then nothing is
// cleared). The report's "$default" line agrees with the rule chosen here.

// Fills the row of a state and returns its default rule, 0 for none.
int fill_state_row(int state, ActionRow& row, std::vector<int>& rule_entry_count) {
  const std::vector<int16_t>& reductions = reductions_of_state[state];
  const int first_row = state_lookaheads[state];
  const int end_row = state_lookaheads[state + 1];

  // where several rows share a token (an unresolved reduce/reduce conflict) the first wins
  if (!reductions.empty()) {
    for (int r = end_row - 1; r >= first_row; --r) {
      const uint32_t* set = &lookahead_sets[size_t(r) * tokenset_words];
      for (int word = 0; word < tokenset_words; ++word)
        for (uint32_t bits = set[word]; bits != 0; bits &= bits - 1)
          row.set(word * 32 + std::countr_zero(bits), int16_t(-lookahead_rule[r]));
    }
  }

  // a shift overrides a reduction: remaining shift/reduce conflicts are settled as shifts
  bool may_default = true;
  for (int16_t successor : shifts_of_state[state]) {
    if (successor == 0) continue;
    int symbol = state_symbol[successor];
    if (symbol >= ntokens) break;
    row.set(symbol, successor);
    // error recovery must find the shift of the error token, not a default reduction
    if (symbol == error_token) may_default = false;
  }

  for (int16_t token : nonassoc_errors[state]) row.set(token, explicit_error);

  int default_rule = 0;
  if (!reductions.empty() && may_default) {
    if (state_consistent[state]) {
      default_rule = reductions.front();
    } else {
      // see note [default reductions]
      row.for_each_touched([&](int token) {
        if (row.get(token) < 0 && row.get(token) != explicit_error)
          ++rule_entry_count[-row.get(token)];
      });
      int best_count = rule_entry_count[lookahead_rule[first_row]];
      default_rule = lookahead_rule[first_row];
      for (int r = first_row + 1; r < end_row; ++r) {
        if (rule_entry_count[lookahead_rule[r]] > best_count) {
          best_count = rule_entry_count[lookahead_rule[r]];
          default_rule = lookahead_rule[r];
        }
      }
      for (int r = first_row; r < end_row; ++r) rule_entry_count[lookahead_rule[r]] = 0;
      if (best_count > 0)
        row.for_each_touched([&](int token) {
          if (row.get(token) == -default_rule) row.set(token, 0);
        });
    }
  }
  // without a default an absent entry already means error
  if (default_rule == 0)
    row.for_each_touched([&](int token) {
      if (row.get(token) == explicit_error) row.set(token, 0);
    });
  return default_rule;
}

void emit_state_rows(std::vector<ActionVector>& vectors) {
  ActionRow row;
  std::vector<int> rule_entry_count(nrules + 1, 0);
  std::vector<int> default_rule(nstates);
  for (int state = 0; state < nstates; ++state) {
    default_rule[state] = fill_state_row(state, row, rule_entry_count);
    vectors[state] = row.take_vector();
  }
  fprintf(tables_out, "\nstatic const short yydefact[] = {%6d", default_rule[0]);
  NumberList list(tables_out);
  for (int state = 1; state < nstates; ++state) list.add(default_rule[state]);
  fputs("\n};\n", tables_out);
}

// The default goto of a nonterminal is its most frequent target, the lowest state on
// ties; the other gotos, keyed by source state, form its vector.
void emit_goto_columns(std::vector<ActionVector>& vectors) {
  std::vector<int> use_count(nstates, 0);
  std::vector<int> default_goto(nvars, -1);
  for (int symbol = ntokens; symbol < nsyms; ++symbol) {
    const int first = goto_start[symbol];
    const int end = goto_start[symbol + 1];
    if (first == end) continue;
    int best = -1;
    for (int g = first; g < end; ++g) ++use_count[goto_to[g]];
    for (int g = first; g < end; ++g) {
      int target = goto_to[g];
      if (best < 0 || use_count[target] > use_count[best] ||
          (use_count[target] == use_count[best] && target < best))
        best = target;
    }
    for (int g = first; g < end; ++g) use_count[goto_to[g]] = 0;
    default_goto[symbol - ntokens] = best;
    ActionVector& vector = vectors[nstates + symbol - ntokens];
    for (int g = first; g < end; ++g) {
      if (goto_to[g] == best) continue;
      vector.keys.push_back(goto_from[g]);
      vector.values.push_back(goto_to[g]);
    }
  }
  fprintf(tables_out, "\nstatic const short yydefgoto[] = {%6d", default_goto[0]);
  NumberList list(tables_out);
  for (int v = 1; v < nvars; ++v) list.add(default_goto[v]);
  fputs("\n};\n", tables_out);
}

void emit_packed_tables() {
  fprintf(tables_out, "\nstatic const short yypact[] = {%6d", vector_base[0]);
  NumberList states(tables_out);
  for (int state = 1; state < nstates; ++state) states.add(vector_base[state]);

  fprintf(tables_out, "\n};\n\nstatic const short yypgoto[] = {%6d", vector_base[nstates]);
  NumberList gotos(tables_out);
  for (int v = nstates + 1; v < nstates + nvars; ++v) gotos.add(vector_base[v]);
  fputs("\n};\n", tables_out);

  fprintf(tables_out, "\n\n#define\tYYLAST\t\t%d\n\n", highest_slot);

  fprintf(tables_out, "\nstatic const short yytable[] = {%6d", packed_values[0]);
  NumberList values(tables_out);
  for (int slot = 1; slot <= highest_slot; ++slot) values.add(packed_values[slot]);
  fputs("\n};\n", tables_out);

  fprintf(tables_out, "\nstatic const short yycheck[] = {%6d", packed_keys[0]);
  NumberList keys(tables_out);
  for (int slot = 1; slot <= highest_slot; ++slot) keys.add(packed_keys[slot]);
  fputs("\n};\n", tables_out);
}

}  // namespace

void emit_action_tables() {
  std::vector<ActionVector> vectors(nstates + nvars);
  emit_state_rows(vectors);
  emit_goto_columns(vectors);
  pack_vectors(vectors, nstates);
  emit_packed_tables();
}
