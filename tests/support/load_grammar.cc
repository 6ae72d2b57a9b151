#include "support/load_grammar.h"

#include "driver/diagnostics.h"
#include "driver/files.h"
#include "driver/options.h"
#include "output/skeleton.h"
#include "reader/declarations.h"

namespace {

FILE* fresh_stream(FILE*& stream) {
  if (stream != nullptr) fclose(stream);
  stream = tmpfile();
  return stream;
}

}  // namespace

void load_grammar(const std::string& text) {
  fwrite(text.data(), 1, text.size(), fresh_stream(grammar_in));
  rewind(grammar_in);
  fresh_stream(skeleton_in);
  fresh_stream(header_skeleton_in);
  fresh_stream(tables_out);
  fresh_stream(actions_out);
  fresh_stream(attrs_out);
  if (defines_out != nullptr) fclose(defines_out);
  defines_out = nullptr;
  defines_flag = false;
  input_path = "test.y";
  skeleton_path = "skeleton.c";
  header_skeleton_path = "skeleton.h";
  skeleton_line = header_skeleton_line = 1;
  error_count = 0;
  read_grammar_file();
}

std::string stream_text(FILE* stream) {
  fflush(stream);
  rewind(stream);
  std::string text;
  char buffer[4096];
  size_t count;
  while ((count = fread(buffer, 1, sizeof buffer, stream)) > 0) text.append(buffer, count);
  return text;
}
