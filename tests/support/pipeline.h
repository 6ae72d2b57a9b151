// Runs the analysis stages on grammar text in-process, as pelko++ runs them after reading.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "analysis/conflicts.h"
#include "analysis/derivations.h"
#include "analysis/lookaheads.h"
#include "analysis/lr0.h"
#include "analysis/reduce.h"
#include "driver/files.h"
#include "driver/options.h"
#include "reader/grammar.h"
#include "support/load_grammar.h"

enum class Stage { kReduced, kNullable, kAutomaton, kLookaheads, kResolved };

// Reads the grammar and runs the stages up to and including `last`. The grammar is named,
// so that reading prints no notice.
inline void analyse(const std::string& text, Stage last = Stage::kResolved) {
  load_grammar("%name x\n" + text);
  remove_useless_symbols();
  if (last == Stage::kReduced) return;
  build_derivations();
  compute_nullable();
  if (last == Stage::kNullable) return;
  build_lr0_automaton();
  if (last == Stage::kAutomaton) return;
  build_lookaheads();
  if (last == Stage::kLookaheads) return;
  resolve_conflicts();
}

// The number of a symbol by its name; -1 when there is none.
inline int symbol_number(const std::string& name) {
  for (int s = 0; s < nsyms; ++s)
    if (sym_names[s] == name) return s;
  return -1;
}

// Names of the tokens in a token set, in number order, separated by blanks.
inline std::string token_names(const uint32_t* set) {
  std::string names;
  for (int t = 0; t < ntokens; ++t) {
    if (!((set[t / 32] >> (t % 32)) & 1)) continue;
    if (!names.empty()) names += ' ';
    names += sym_names[t];
  }
  return names;
}

// A grammar of 39 tokens, so token sets of two words: T34 is token 37. State 1, after 'q',
// reduces x: 'q' (rule 4) on T0 and T34 and shifts T34.
inline std::string two_word_grammar() {
  std::string tokens = "%token";
  for (int t = 0; t < 35; ++t) tokens += " T" + std::to_string(t);
  return tokens + "\n%%\ns: x T34 | x T0 | 'q' T34 'q' ;\nx: 'q' ;\n";
}

// Collects what the verbose stages write to the report while it is alive.
class ReportCapture {
 public:
  ReportCapture() {
    options.verbose_flag = true;
    streams.report_out = tmpfile();
  }
  ~ReportCapture() {
    fclose(streams.report_out);
    streams.report_out = nullptr;
    options.verbose_flag = false;
  }
  std::string text() const { return stream_text(streams.report_out); }
};
