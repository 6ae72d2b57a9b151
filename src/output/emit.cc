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

  rewind(streams.actions_out);
  char buffer[8192];
  size_t count;
  while ((count = fread(buffer, 1, sizeof buffer, streams.actions_out)) > 0)
    fwrite(buffer, 1, count, streams.tables_out);

  copy_skeleton_section(streams.skeleton_in, streams.tables_out);
  copy_user_code();
}
