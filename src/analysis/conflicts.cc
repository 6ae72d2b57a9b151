#include "analysis/conflicts.h"

#include <cstddef>
#include <cstdio>
#include <optional>
#include <span>
#include <string>

#include "analysis/bitset.h"
#include "analysis/lookaheads.h"
#include "analysis/lr0.h"
#include "analysis/relation.h"
#include "driver/files.h"
#include "driver/options.h"
#include "output/number_list.h"
#include "reader/grammar.h"

StateLists nonassoc_errors;
std::vector<uint8_t> state_has_conflict;
bool conflicts_remain = false;
std::vector<StateConflicts> remaining_conflicts;

namespace {

// The tokens the state being examined shifts, and a second scratch set.
std::vector<uint32_t> shifted;
std::vector<uint32_t> scratch;
// The tokens made errors in the state being examined, for nonassoc_errors.
std::vector<int> state_errors;

// Removes the shift on the token from a state's successors. The live ones are in ascending
// order of symbol and the tokens of one row are dropped in ascending order, so the search
// resumes at from.
void drop_shift(std::span<int> shifts, int token, size_t& from) {
  while (from < shifts.size() && (shifts[from] == 0 || state_symbol[shifts[from]] < token)) ++from;
  if (from < shifts.size() && state_symbol[shifts[from]] == token) shifts[from] = 0;
}

enum Resolution { kShift, kReduce, kError };
const char* const kResolutionText[] = {"shift", "reduce", "an error"};

// The report's lines on resolutions, with -v: a grammar of many operators settles hundreds
// of thousands of conflicts, so the lines go out in blocks and those of one row share their
// start, made once.
TextBlock* resolution_lines = nullptr;
std::string row_line_start;

void start_row_notes(int state, int row) {
  row_line_start = "Conflict in state ";
  append_decimal(row_line_start, state);
  row_line_start += " between rule ";
  append_decimal(row_line_start, lookahead_rule[row]);
  row_line_start += " and token ";
}

void note_resolution(int token, const char* text) {
  resolution_lines->append(row_line_start);
  resolution_lines->append(sym_names[token]);
  resolution_lines->append(" resolved as ");
  resolution_lines->append(text);
  resolution_lines->append(".\n");
}

// The words of shifted outside which it is 0, from the state's token successors, which come
// first and in ascending order; (0, 0) when the state shifts no token. Lookahead rows span
// every token of a large grammar's statement lists, while a state shifts a few, so tests
// against shifted run over these words only.
RowWords shifted_words(int state) {
  std::span<const int> shifts = shifts_of_state[state];
  size_t first = 0;
  while (first < shifts.size() && shifts[first] == 0) ++first;
  if (first == shifts.size() || state_symbol[shifts[first]] >= ntokens) return {0, 0};
  size_t last = shifts.size() - 1;
  while (shifts[last] == 0 || state_symbol[shifts[last]] >= ntokens) --last;
  return {state_symbol[shifts[first]] / 32, state_symbol[shifts[last]] / 32 + 1};
}

bool intersects_within(const uint32_t* a, const uint32_t* b, RowWords words) {
  return bitset_intersects(a + words.first, b + words.first, words.end - words.first);
}

// Settles the shift/reduce conflicts of a row whose tokens have a precedence.
void resolve_by_precedence(int state, int row, RowWords words) {
  int precedence = rule_prec[lookahead_rule[row]];
  uint32_t* reduce_on = lookahead_row(row);
  std::span<int> shifts = shifts_of_state[state];
  size_t shift_position = 0;
  bool notes_started = false;
  for (int w = words.first; w < words.end; ++w) {
    // The tokens of the word no longer shifted, and those no longer reduced on, are cleared
    // once the whole word is settled: an operator grammar settles tens of thousands.
    uint32_t unshifted = 0;
    uint32_t unreduced = 0;
    for_each_bit(shifted[w] & reduce_on[w], w, [&](int token) {
      if (sym_prec[token] == 0) return;
      // The token's associativity settles a tie; the rule's own is not consulted.
      Resolution resolution;
      if (sym_prec[token] != precedence)
        resolution = sym_prec[token] < precedence ? kReduce : kShift;
      else if (sym_assoc[token] == ASSOC_RIGHT)
        resolution = kShift;
      else if (sym_assoc[token] == ASSOC_LEFT)
        resolution = kReduce;
      else if (sym_assoc[token] == ASSOC_NONASSOC)
        resolution = kError;
      else
        return;
      if (resolution_lines != nullptr) {
        if (!notes_started) start_row_notes(state, row);
        notes_started = true;
        note_resolution(token, kResolutionText[resolution]);
      }
      const uint32_t bit = uint32_t{1} << (token & 31);
      if (resolution != kShift) {
        unshifted |= bit;
        drop_shift(shifts, token, shift_position);
      }
      if (resolution != kReduce) unreduced |= bit;
      if (resolution == kError) state_errors.push_back(token);
    });
    shifted[w] &= ~unshifted;
    reduce_on[w] &= ~unreduced;
  }
}

void check_state_conflicts(int state) {
  if (state_consistent[state]) return;
  collect_shifted_tokens(state, shifted.data());
  RowWords words = shifted_words(state);
  int first = state_lookaheads[state];
  int last = state_lookaheads[state + 1];
  for (int row = first; row < last; ++row)
    if (rule_prec[lookahead_rule[row]] != 0 &&
        intersects_within(shifted.data(), lookahead_row(row), words))
      resolve_by_precedence(state, row, words);
  // Each row is tested against the shifts and the rows before it; the last is added to none.
  for (int row = first; row < last; ++row) {
    if (intersects_within(shifted.data(), lookahead_row(row), words)) {
      state_has_conflict[state] = 1;
      conflicts_remain = true;
    }
    if (row + 1 == last) break;
    bitset_or(shifted.data(), lookahead_row(row), tokenset_words);
    words = {0, tokenset_words};
  }
}

int count_shift_reduce(int state) {
  if (shifts_of_state[state].empty()) return 0;
  collect_shifted_tokens(state, shifted.data());
  bitset_clear(scratch.data(), tokenset_words);
  for (int row = state_lookaheads[state]; row < state_lookaheads[state + 1]; ++row)
    bitset_or(scratch.data(), lookahead_row(row), tokenset_words);
  int count = 0;
  for (int w = 0; w < tokenset_words; ++w) count += word_count(shifted[w] & scratch[w]);
  return count;
}

// Tokens in two or more rows, each counted once.
int count_reduce_reduce(int state) {
  int first = state_lookaheads[state];
  int last = state_lookaheads[state + 1];
  if (last - first < 2) return 0;
  uint32_t* seen = scratch.data();
  uint32_t* twice = shifted.data();
  bitset_clear(seen, tokenset_words);
  bitset_clear(twice, tokenset_words);
  for (int row = first; row < last; ++row) {
    const uint32_t* tokens = lookahead_row(row);
    for (int w = 0; w < tokenset_words; ++w) {
      twice[w] |= seen[w] & tokens[w];
      seen[w] |= tokens[w];
    }
  }
  return bitset_count(twice, tokenset_words);
}

// " 1 shift/reduce conflict", " 3 shift/reduce conflicts", nothing for 0.
void write_count(FILE* stream, int count, const char* kind) {
  if (count == 1) fprintf(stream, " 1 %s conflict", kind);
  if (count > 1) fprintf(stream, " %d %s conflicts", count, kind);
}

}  // namespace

void resolve_conflicts() {
  std::optional<TextBlock> report_lines;
  if (options.verbose_flag) resolution_lines = &report_lines.emplace(streams.report_out);
  shifted.assign(tokenset_words, 0);
  scratch.assign(tokenset_words, 0);
  state_has_conflict.assign(nstates, 0);
  nonassoc_errors.clear();
  nonassoc_errors.reserve(nstates);
  conflicts_remain = false;
  remaining_conflicts.clear();
  for (int s = 0; s < nstates; ++s) {
    state_errors.clear();
    check_state_conflicts(s);
    nonassoc_errors.append(state_errors);
    if (state_has_conflict[s])
      remaining_conflicts.push_back({s, count_shift_reduce(s), count_reduce_reduce(s)});
  }
  resolution_lines = nullptr;
}

void write_conflict_counts(FILE* stream, int shift_reduce, int reduce_reduce) {
  write_count(stream, shift_reduce, "shift/reduce");
  if (shift_reduce > 0 && reduce_reduce > 0) fputs(" and", stream);
  write_count(stream, reduce_reduce, "reduce/reduce");
  fputs(".\n", stream);
}

void summarize_conflicts() {
  if (!conflicts_remain) return;
  int sr_total = 0, rr_total = 0;
  for (const StateConflicts& state : remaining_conflicts) {
    sr_total += state.shift_reduce;
    rr_total += state.reduce_reduce;
  }
  if (sr_total == settings.expected_sr_conflicts && rr_total == 0) return;
  if (options.yacc_flag) {
    fputs("conflicts: ", stderr);
    if (sr_total > 0) fprintf(stderr, " %d shift/reduce", sr_total);
    if (sr_total > 0 && rr_total > 0) fputc(',', stderr);
    if (rr_total > 0) fprintf(stderr, " %d reduce/reduce", rr_total);
    fputc('\n', stderr);
  } else {
    fprintf(stderr, "%s contains", options.input_path);
    write_conflict_counts(stderr, sr_total, rr_total);
  }
}
