// pelko++: reads a yacc grammar and writes an LALR(1) parser for it.
#include "analysis/conflicts.h"
#include "analysis/derivations.h"
#include "analysis/lookaheads.h"
#include "analysis/lr0.h"
#include "analysis/reduce.h"
#include "driver/diagnostics.h"
#include "driver/files.h"
#include "driver/finish.h"
#include "driver/options.h"
#include "output/emit.h"
#include "reader/reader.h"
#include "report/report.h"

int main(int argc, char** argv) {
  program_name = argv[0];
  install_memory_handler();
  parse_command_line(argc, argv);
  open_all_files();
  read_grammar_file();
  remove_useless_symbols();
  build_derivations();
  compute_nullable();
  build_lr0_automaton();
  build_lookaheads();
  resolve_conflicts();
  summarize_conflicts();
  if (options.verbose_flag) write_verbose_report();
  emit_parser();
  finish(error_count);
}
