// pelko++-explain: explains the conflicts of a yacc grammar, with the reader and the
// analysis of pelko++.
#include "analysis/conflicts.h"
#include "analysis/derivations.h"
#include "analysis/lookaheads.h"
#include "analysis/lr0.h"
#include "analysis/reduce.h"
#include "driver/diagnostics.h"
#include "driver/files.h"
#include "driver/finish.h"
#include "explain/conflict_list.h"
#include "explain/dot_graph.h"
#include "explain/example_search.h"
#include "explain/explanation.h"
#include "explain/input.h"
#include "explain/json_report.h"
#include "explain/options.h"
#include "explain/text_report.h"
#include "reader/reader.h"

int main(int argc, char** argv) {
  program_name = argv[0];
  install_memory_handler();
  parse_explain_command_line(argc, argv);
  open_grammar_only();
  read_grammar_file();
  close_generated_streams();
  record_rule_lines();
  remove_useless_symbols();
  build_derivations();
  compute_nullable();
  build_lr0_automaton();
  build_lookaheads();
  keep_unresolved_automaton();
  resolve_conflicts();
  // an undefined symbol has been reported and the analysis has said what it says about it
  if (error_count != 0) finish(error_count);
  prepare_explanations();
  std::vector<Conflict> conflicts = collect_conflicts(explain_options.all);
  std::vector<Explanation> explanations = explain_conflicts(conflicts, explain_options.time_limit);
  ConflictTotals totals = total_conflicts(conflicts);
  if (explain_options.json)
    write_json_report(stdout, explanations, totals);
  else
    write_text_report(stdout, explanations, totals, explain_options.time_limit);
  if (explain_options.dot_path != nullptr)
    write_dot_file(explain_options.dot_path, explanations, explain_options.around);
  finish(beyond_expectation(totals) ? 1 : 0);
}
