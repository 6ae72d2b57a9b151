#include "explain/input.h"

#include <cstdio>

#include "driver/files.h"
#include "reader/grammar.h"

std::vector<int> rule_source_line;

namespace {

void close_stream(FILE*& stream) {
  if (stream != nullptr) fclose(stream);
  stream = nullptr;
}

}  // namespace

// note [mid-rule lines]: rule_line keeps the lines in the order rules were begun. A rule
// with mid-rule actions is begun before its actions, but each action's empty rule is
// numbered before it; so a run of k mid-rule rules r .. r+k-1 followed by their rule r+k
// finds the line of the whole rule at r. The actions' own entries are no help: a rule is
// begun for an action only once the symbol after it has been read, which can be lines later.
void record_rule_lines() {
  rule_source_line.assign(nrules + 1, 0);
  int run_start = 1;
  for (int rule = 1; rule <= nrules; ++rule) {
    rule_source_line[rule] = rule_line[run_start];
    bool midrule = rule_lhs[rule] >= 0 && sym_names[rule_lhs[rule]][0] == '@';
    if (!midrule) run_start = rule + 1;
  }
}

void close_generated_streams() {
  close_stream(streams.actions_out);
  close_stream(streams.attrs_out);
  close_stream(streams.tables_out);
  close_stream(streams.guard_out);
  close_stream(streams.defines_out);
}
