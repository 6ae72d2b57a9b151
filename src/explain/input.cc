#include "explain/input.h"

#include <cstdio>

#include "driver/files.h"
#include "driver/finish.h"
#include "driver/options.h"
#include "reader/grammar.h"

std::vector<int> rule_source_line;

namespace {

constexpr char kNullDevice[] = "/dev/null";

void close_stream(FILE*& stream) {
  if (stream != nullptr) fclose(stream);
  stream = nullptr;
}

}  // namespace

void open_grammar_for_explaining() {
  grammar_in = open_or_die(input_path, "r");
  // Empty skeletons: the reader copies their sections as it goes, and nothing of them is kept.
  skeleton_path = header_skeleton_path = kNullDevice;
  skeleton_in = open_or_die(kNullDevice, "r");
  header_skeleton_in = open_or_die(kNullDevice, "r");
  actions_out = open_or_die(kNullDevice, "w");
  attrs_out = open_or_die(kNullDevice, "w");
  tables_out = open_or_die(kNullDevice, "w");
  // %semantic_parser writes these two: nowhere as well
  sth_path = guc_path = kNullDevice;
}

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
  close_stream(actions_out);
  close_stream(attrs_out);
  close_stream(tables_out);
  close_stream(guard_out);
  close_stream(defines_out);
}
