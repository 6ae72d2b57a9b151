// pelko++: reads a yacc grammar and writes an LALR(1) parser for it.
#include <malloc.h>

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
  // Blocks of up to 4 MB come from the heap, where they reuse what earlier stages freed. By
  // default a block of 128 KB or more is mapped afresh, costs a fault for each page, and is
  // unmapped when freed: a large grammar's run took hundreds of faults more.
  mallopt(M_MMAP_THRESHOLD, 4 << 20);
  // The heap grows in steps of 256 KB and gives back only what passes 512 KB: a stage that
  // frees a large block would otherwise return it, and the next one fault it in again.
  mallopt(M_TOP_PAD, 256 << 10);
  mallopt(M_TRIM_THRESHOLD, 512 << 10);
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
