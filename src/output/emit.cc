#include "output/emit.h"

#include <cstdio>
#include <string>

#include "driver/diagnostics.h"
#include "driver/files.h"
#include "driver/finish.h"
#include "output/action_tables.h"
#include "output/grammar_tables.h"
#include "output/skeleton.h"
#include "reader/grammar.h"

void emit_parser() {
  // A run with errors writes no parser file, but reads the action switch and the user code
  // all the same, into the temporary: a failed read still ends it with status 2.
  if (error_count == 0) begin_parser_file();
  if (settings.semantic_parser_flag)
    fprintf(streams.tables_out, "#include \"%s\"\n", sth_path().c_str());
  emit_grammar_tables();
  emit_action_tables();
  copy_skeleton_section(streams.skeleton_in, streams.tables_out);
  copy_stream(streams.actions_out, streams.tables_out);
  copy_skeleton_section(streams.skeleton_in, streams.tables_out);
  if (error_count != 0) {
    LineMarkerFix discarded(streams.tables_out, 1, std::string());
    copy_user_code(discarded);
  }
}
