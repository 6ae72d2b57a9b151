#include "output/emit.h"

#include <cstdio>

#include "driver/files.h"
#include "output/action_tables.h"
#include "output/grammar_tables.h"
#include "output/skeleton.h"
#include "reader/grammar.h"

void emit_parser() {
  if (settings.semantic_parser_flag)
    fprintf(streams.tables_out, "#include \"%s\"\n", sth_path().c_str());
  emit_grammar_tables();
  emit_action_tables();
  copy_skeleton_section(streams.skeleton_in, streams.tables_out);

  copy_stream(streams.actions_out, streams.tables_out);

  copy_skeleton_section(streams.skeleton_in, streams.tables_out);
  copy_user_code();
}
