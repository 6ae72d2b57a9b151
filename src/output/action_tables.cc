#include "output/action_tables.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <span>
#include <vector>

#include "analysis/bitset.h"
#include "analysis/conflicts.h"
#include "analysis/lookaheads.h"
#include "analysis/lr0.h"
#include "driver/files.h"
#include "output/number_list.h"
#include "output/pack.h"
#include "reader/grammar.h"

namespace {

// The entries of one state's row, keyed by token; the tokens that hold one are marked, so
// that assembling the vector costs the entries, not the number of tokens.
class ActionRow {
 public:
  ActionRow() : entries_(ntokens, 0), touched_(tokenset_words, 0) {}

  void set(int token, int action) {
    entries_[token] = action;
    touched_[token / 32] |= uint32_t{1} << (token % 32);
    first_word_ = std::min(first_word_, token / 32);
    end_word_ = std::max(end_word_, token / 32 + 1);
  }
  // Adds the entries in token order as the next vector; the row is left empty for the
  // next state.
  void move_to(ActionVectors& vectors) {
    for (int word = first_word_; word < end_word_; ++word) {
      for (uint32_t bits = touched_[word]; bits != 0; bits &= bits - 1) {
        int token = word * 32 + std::countr_zero(bits);
        vectors.add(token, entries_[token]);
      }
      touched_[word] = 0;
    }
    vectors.end_row();
    first_word_ = tokenset_words;
    end_word_ = 0;
  }

 private:
  std::vector<int> entries_;
  std::vector<uint32_t> touched_;
  // Words of touched_ outside [first_word_, end_word_) are 0.
  int first_word_ = tokenset_words;
  int end_word_ = 0;
};

// Token sets of the state being filled.
struct StateTokens {
  std::vector<uint32_t> taken;  // shifted or made errors: no row reduces on these
  std::vector<uint32_t> seen;   // in some earlier row: a token reduces by the first row
  // Per lookahead row of the state, the words outside which its set is 0: a set has a
  // word for every token, and a row's tokens lie in few of them.
  std::vector<std::pair<int, int>> words;
  std::vector<std::pair<int, int>> shifts;  // (token, successor)
  std::vector<uint32_t> reducing;           // scratch for fill_state_row
};

const uint32_t* row_set(int row) {
  return &lookahead_sets[size_t(row) * tokenset_words];
}

// note [default reductions]: a token reduces by the first lookahead row that holds it,
// unless the state shifts it or %nonassoc made it an error. The rule that reduces on the
// most tokens becomes the state's default, the earlier row winning ties, also when every
// row counts 0; its own entries are then left out, as the default covers them. The
// report's "$default" line (see note [report reductions] in report/conflict_listing.cc) is
// chosen from strictly
// positive counts, so the two disagree when shifts overrule every reduction of a state:
// with %right P 'b' and s: a 'b' 'x' | c 'b' 'y' | 'a' 'b' 'z'; a: 'a' %prec P; c: 'a'
// %prec P; yydefact[1] is 4 and state 1 of the report has no "$default" line. Both
// choices are kept: callers rely on the exact text of the tables and of the report.

// The words of each lookahead row of the state in which its set has members.
void find_row_words(int first_row, int end_row, StateTokens& tokens) {
  tokens.words.clear();
  for (int r = first_row; r < end_row; ++r) {
    const uint32_t* set = row_set(r);
    int first = 0;
    int end = tokenset_words;
    while (first < end && set[first] == 0) ++first;
    while (end > first && set[end - 1] == 0) --end;
    tokens.words.emplace_back(first, end);
  }
}

void clear_seen(StateTokens& tokens) {
  for (auto [first, end] : tokens.words) std::fill(&tokens.seen[first], &tokens.seen[end], 0);
}

// Puts the entries of the lookahead rows first_row .. end_row - 1 in the row, but for
// those of the default rule; when choose_default, the default is first chosen among the
// rows' rules (see note [default reductions]).
void add_reductions(int first_row, int end_row, bool choose_default, int& default_rule,
                    ActionRow& row, StateTokens& tokens) {
  find_row_words(first_row, end_row, tokens);
  // The words each row reduces on, row after row: found once for choosing the default and
  // for the entries.
  size_t reducing_words = 0;
  for (auto [first_word, end_word] : tokens.words) reducing_words += size_t(end_word - first_word);
  if (tokens.reducing.size() < reducing_words) tokens.reducing.resize(reducing_words);
  int best_count = -1;
  uint32_t* reducing = tokens.reducing.data();
  for (int r = first_row; r < end_row; ++r) {
    const uint32_t* set = row_set(r);
    auto [first_word, end_word] = tokens.words[r - first_row];
    uint32_t* row_reducing = reducing;
    for (int word = first_word; word < end_word; ++word) {
      *reducing++ = set[word] & ~tokens.taken[word] & ~tokens.seen[word];
      tokens.seen[word] |= set[word];
    }
    if (!choose_default) continue;
    int count = bitset_count(row_reducing, int(reducing - row_reducing));
    if (count > best_count) {
      best_count = count;
      default_rule = lookahead_rule[r];
    }
  }
  clear_seen(tokens);

  reducing = tokens.reducing.data();
  for (int r = first_row; r < end_row; ++r) {
    auto [first_word, end_word] = tokens.words[r - first_row];
    if (lookahead_rule[r] == default_rule) {
      reducing += end_word - first_word;
      continue;
    }
    for (int word = first_word; word < end_word; ++word)
      for (uint32_t bits = *reducing++; bits != 0; bits &= bits - 1)
        row.set(word * 32 + std::countr_zero(bits), -lookahead_rule[r]);
  }
}

// Returns the state's default rule, 0 for none, and adds its other entries as the next
// vector. tokens.taken and tokens.seen are empty on entry and are left empty: clearing
// whole sets for every state would cost more than the rows themselves.
int fill_state_row(int state, ActionRow& row, StateTokens& tokens, ActionVectors& vectors) {
  std::span<const int> reductions = reductions_of_state[state];
  const int first_row = state_lookaheads[state];
  const int end_row = state_lookaheads[state + 1];

  // The shifts are added to the state's vector at once, in token order: most states need no
  // other entry, and the others take them back.
  bool may_default = true;
  const std::span<const int> successors = shifts_of_state[state];
  vectors.make_room(successors.size());
  for (int successor : successors) {
    if (successor == 0) continue;
    int symbol = state_symbol[successor];
    if (symbol >= ntokens) break;
    vectors.add_in_room(symbol, successor);
    // error recovery must find the shift of the error token, not a default reduction
    if (symbol == error_token) may_default = false;
  }

  const bool may_reduce_by_default = !reductions.empty() && may_default;
  const bool choose_default = may_reduce_by_default && !state_consistent[state];
  int default_rule = may_reduce_by_default && state_consistent[state] ? reductions.front() : 0;
  // A lone row is the default whatever it counts, and the default has no entries, so its
  // set need not be read: states that shift and reduce by one rule are common.
  if (choose_default && end_row - first_row == 1) default_rule = lookahead_rule[first_row];
  if ((first_row == end_row || default_rule != 0) && nonassoc_errors[state].empty()) {
    // no reduction has entries: the vector is the shifts
    vectors.end_row();
    return default_rule;
  }
  std::vector<std::pair<int, int>>& shifts = tokens.shifts;
  shifts.clear();
  const ActionVectors::Entries shifted = vectors.building();
  for (int i = 0; i < shifted.count; ++i) shifts.emplace_back(shifted.keys[i], shifted.values[i]);
  vectors.drop_building();

  for (auto [token, successor] : shifts) tokens.taken[token / 32] |= uint32_t{1} << (token % 32);
  for (int token : nonassoc_errors[state]) tokens.taken[token / 32] |= uint32_t{1} << (token % 32);
  // a default found so far covers the state's only reduction
  if (default_rule == 0)
    add_reductions(first_row, end_row, choose_default, default_rule, row, tokens);
  for (auto [token, successor] : shifts) {
    row.set(token, successor);
    tokens.taken[token / 32] = 0;
  }
  for (int token : nonassoc_errors[state]) {
    // without a default an absent entry already means error
    if (default_rule != 0) row.set(token, no_action_entry());
    tokens.taken[token / 32] = 0;
  }
  row.move_to(vectors);
  return default_rule;
}

void emit_state_rows(ActionVectors& vectors) {
  ActionRow row;
  StateTokens tokens{
      std::vector<uint32_t>(tokenset_words), std::vector<uint32_t>(tokenset_words), {}, {}, {}};
  std::vector<int> default_rule(nstates);
  for (int state = 0; state < nstates; ++state)
    default_rule[state] = fill_state_row(state, row, tokens, vectors);
  fprintf(streams.tables_out, "\nstatic const %s yydefact[] = {%6d",
          table_type(default_rule.data(), default_rule.data() + nstates), default_rule[0]);
  write_number_list(streams.tables_out, 1, nstates, [&](int state) { return default_rule[state]; });
  fputs("\n};\n", streams.tables_out);
}

// The default goto of a nonterminal is its most frequent target, the lowest state on
// ties; the other gotos, keyed by source state, form its vector.
void emit_goto_columns(ActionVectors& vectors) {
  std::vector<int> use_count(nstates, 0);
  std::vector<int> default_goto(nvars, -1);
  for (int symbol = ntokens; symbol < nsyms; ++symbol) {
    const int first = goto_start[symbol];
    const int end = goto_start[symbol + 1];
    if (first == end) {
      vectors.end_vector();
      continue;
    }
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
    for (int g = first; g < end; ++g)
      if (goto_to[g] != best) vectors.add(goto_from[g], goto_to[g]);
    vectors.end_vector();
  }
  fprintf(streams.tables_out, "\nstatic const %s yydefgoto[] = {%6d",
          table_type(default_goto.data(), default_goto.data() + nvars), default_goto[0]);
  write_number_list(streams.tables_out, 1, nvars, [&](int v) { return default_goto[v]; });
  fputs("\n};\n", streams.tables_out);
}

template <typename Element>
void write_slot_elements(const std::vector<Element>& table) {
  // the elements' address is copied, as the vector would be read again after every
  // character the list writes
  const Element* elements = table.data();
  write_number_list(streams.tables_out, 1, highest_slot + 1,
                    [elements](int slot) { return int(elements[slot]); });
}

// The table's type follows its width: a narrow one holds only elements that fit in a short.
void write_slot_table(const char* name, const SlotTable& table) {
  fprintf(streams.tables_out, "\nstatic const %s %s[] = {%6d",
          table.narrow.empty() ? "int" : "short", name, table[0]);
  if (table.narrow.empty())
    write_slot_elements(table.wide);
  else
    write_slot_elements(table.narrow);
  fputs("\n};\n", streams.tables_out);
}

void emit_packed_tables() {
  const int* bases = vector_base.data();
  fprintf(streams.tables_out, "\nstatic const %s yypact[] = {%6d",
          table_type(bases, bases + nstates), vector_base[0]);
  write_number_list(streams.tables_out, 1, nstates, [](int state) { return vector_base[state]; });

  fprintf(streams.tables_out, "\n};\n\nstatic const %s yypgoto[] = {%6d",
          table_type(bases + nstates, bases + nstates + nvars), vector_base[nstates]);
  write_number_list(streams.tables_out, nstates + 1, nstates + nvars,
                    [](int v) { return vector_base[v]; });
  fputs("\n};\n", streams.tables_out);

  fprintf(streams.tables_out, "\n\n#define\tYYLAST\t\t%d\n\n", highest_slot);

  write_slot_table("yytable", packed_values);
  write_slot_table("yycheck", packed_keys);
}

}  // namespace

void emit_action_tables() {
  ActionVectors vectors;
  // Most entries are shifts and gotos, about one per transition: room for that many spares
  // copying the entries into fresh memory as they grow.
  size_t transitions = 0;
  for (int state = 0; state < nstates; ++state) transitions += shifts_of_state[state].size();
  vectors.reserve(nstates + nvars, transitions);
  emit_state_rows(vectors);
  emit_goto_columns(vectors);
  pack_vectors(vectors);
  emit_packed_tables();
}
