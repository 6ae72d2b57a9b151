// pelko++: reads a yacc grammar and writes an LALR(1) parser for it.
#include "driver/diagnostics.h"
#include "driver/files.h"
#include "driver/finish.h"
#include "driver/options.h"
#include "reader/declarations.h"

int main(int argc, char** argv) {
  program_name = argv[0];
  install_memory_handler();
  parse_command_line(argc, argv);
  open_all_files();
  read_grammar_file();
  finish(error_count);
}
