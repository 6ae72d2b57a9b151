/*
 * Feeds grammar text to the in-process reader through temporary files and reads streams back as
 * strings. Each load_grammar call replaces every stream and resets the path options before
 * reading.
 */
#include "support/load_grammar.h"

#include "driver/file_paths.h"
#include "driver/files.h"
#include "driver/options.h"
#include "output/skeleton.h"
#include "reader/reader.h"

namespace {

// Closes the earlier stream, so repeated loads do not keep old temporary files open.
FILE* fresh_stream(FILE*& stream) {
  if (stream != nullptr) fclose(stream);
  stream = tmpfile();
  return stream;
}

}  // namespace

void load_grammar(const std::string& text) {
  fwrite(text.data(), 1, text.size(), fresh_stream(streams.grammar_in));
  // The reader must start at the first byte just written.
  rewind(streams.grammar_in);
  fresh_stream(streams.skeleton_in);
  fresh_stream(streams.header_skeleton_in);
  fresh_stream(streams.tables_out);
  fresh_stream(streams.actions_out);
  fresh_stream(streams.attrs_out);
  if (streams.defines_out != nullptr) fclose(streams.defines_out);
  streams.defines_out = nullptr;
  options.defines_flag = false;
  options.input_path = "test.y";
  paths.skeleton_path = "skeleton.c";
  paths.header_skeleton_path = "skeleton.h";
  read_grammar_file();
}

std::string stream_text(FILE* stream) {
  // Buffered writes must reach the file before it is rewound and read.
  fflush(stream);
  rewind(stream);
  std::string text;
  char buffer[4096];
  size_t count;
  while ((count = fread(buffer, 1, sizeof buffer, stream)) > 0) text.append(buffer, count);
  return text;
}
