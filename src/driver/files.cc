#include "driver/files.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "driver/diagnostics.h"
#include "driver/file_identity.h"
#include "driver/file_paths.h"
#include "driver/finish.h"
#include "driver/install_dirs.h"
#include "driver/options.h"
#include "driver/tracked_files.h"

Streams streams;
Paths paths;

FinalFile report_file;
FinalFile sth_file;
FinalFile guc_file;

namespace {

// Endings removed from an -o name to get the stem, tried in this order.
const char* const parser_extensions[] = {".tab.c", ".tab.cc", ".tab.cpp", ".tab.cxx", ".tab.C",
                                         ".c",     ".cc",     ".cpp",     ".cxx",     ".C",
                                         ".CPP",   ".CXX",    ".CC"};

// The stem with its two lengths: output names take the first long_length characters,
// the report and the semantic parser's files the first short_length.
struct Stem {
  std::string text;
  size_t long_length;
  size_t short_length;
};

bool ends_with(const std::string& name, const char* ending) {
  size_t length = strlen(ending);
  return name.size() >= length && name.compare(name.size() - length, length, ending) == 0;
}

Stem choose_stem() {
  if (options.output_option != nullptr) {
    std::string name = options.output_option;
    size_t length = name.size();
    for (const char* extension : parser_extensions) {
      if (strlen(extension) < name.size() && ends_with(name, extension)) {
        length -= strlen(extension);
        break;
      }
    }
    return {name, length, length};
  }
  if (options.file_prefix_option != nullptr) {
    size_t length = strlen(options.file_prefix_option);
    return {std::string(options.file_prefix_option) + ".tab", length + 4, length};
  }
  std::string base = options.yacc_flag ? "y.y" : options.input_path;
  size_t length = base.size();
  if (ends_with(base, ".y")) length -= 2;
  return {base.substr(0, length) + ".tab", length + 4, length};
}

std::string option_or_environment(const char* option, const char* variable, const char* fallback) {
  if (option != nullptr) return option;
  const char* value = getenv(variable);
  return value != nullptr ? value : default_skeleton(fallback);
}

// A temporary file is named after the directory it is in, which the user never chose.
[[noreturn]] void report_temporary_failure(const std::string& name) {
  int saved = errno;
  char* directory = getcwd(nullptr, 0);
  std::string where =
      std::string("temporary file ") + (directory != nullptr ? directory : ".") + "/" + name;
  free(directory);
  errno = saved;
  report_file_failure(where.c_str());
}

// Buffers for the temporaries written most: a large grammar's parser text, actions and
// header pass through them, and stdio would give each 4 KB, after asking the file's size.
// tables_out keeps its buffer when it turns to the parser file.
char actions_buffer[1 << 15];
char tables_buffer[1 << 15];
char defines_buffer[1 << 15];

// The temporary file is created and opened in one step, so no other process can slip
// a file of its own under a name picked beforehand. A stream given no buffer gets stdio's.
FILE* create_temporary(std::string& path, const char* prefix, char* buffer = nullptr,
                       size_t size = 0) {
  std::string name;
  int descriptor = create_tracked_file("", prefix, name);
  if (descriptor < 0) report_temporary_failure(std::string(prefix) + "XXXXXX");
  path = name;
  FILE* stream = fdopen(descriptor, "w+");
  if (stream == nullptr) {
    int saved = errno;
    close(descriptor);
    errno = saved;
    report_temporary_failure(name);
  }
  if (buffer != nullptr) setvbuf(stream, buffer, _IOFBF, size);
  return stream;
}

// The files the run reads, by the streams they are open on.
std::vector<RunFile> input_files() {
  return {{"grammar file", options.input_path, streams.grammar_in},
          {"parser skeleton", paths.skeleton_path, streams.skeleton_in},
          {"header skeleton", paths.header_skeleton_path, streams.header_skeleton_in}};
}

// The final files that every run names.
std::vector<RunFile> output_files() {
  std::vector<RunFile> files = {{"parser file", paths.parser_path}};
  if (options.defines_flag) files.push_back({"header file", paths.header_path});
  if (options.verbose_flag) files.push_back({"report file", paths.report_path});
  return files;
}

// The first n characters of name followed by suffix.
std::string string_with_suffix(const std::string& name, size_t n, const char* suffix) {
  return name.substr(0, n) + suffix;
}

}  // namespace

void open_all_files() {
  Stem stem = choose_stem();
  if (options.verbose_flag)
    paths.report_path = string_with_suffix(stem.text, stem.short_length, ".out");
  if (options.defines_flag)
    paths.header_path = options.header_option != nullptr
                            ? std::string(options.header_option)
                            : string_with_suffix(stem.text, stem.long_length, ".h");
  paths.parser_path = options.output_option != nullptr
                          ? std::string(options.output_option)
                          : string_with_suffix(stem.text, stem.long_length, ".c");
  paths.sth_path = string_with_suffix(stem.text, stem.short_length, ".sth");
  paths.guc_path = string_with_suffix(stem.text, stem.short_length, ".guc");

  streams.grammar_in = open_or_die(options.input_path, "r");

  paths.skeleton_path = option_or_environment(options.skeleton_option, "PELKO_SIMPLE",
                                              PELKO_SKELETON_DIR "/pelko.cc");
  streams.skeleton_in = open_or_die(paths.skeleton_path.c_str(), "r");

  paths.header_skeleton_path = option_or_environment(
      options.header_skeleton_option, "PELKO_SIMPLE_H", PELKO_SKELETON_DIR "/pelko.h");
  streams.header_skeleton_in = open_or_die(paths.header_skeleton_path.c_str(), "r");

  check_output_clashes(input_files(), output_files());

  if (options.verbose_flag)
    streams.report_out = open_final_file(report_file, paths.report_path, "b_re");

  streams.actions_out =
      create_temporary(paths.actions_temp_path, "b_ac", actions_buffer, sizeof actions_buffer);
  streams.attrs_out = create_temporary(paths.attrs_temp_path, "b_at");
  streams.tables_out =
      create_temporary(paths.tables_temp_path, "b_ta", tables_buffer, sizeof tables_buffer);
  if (options.defines_flag)
    streams.defines_out =
        create_temporary(paths.defines_temp_path, "b_de", defines_buffer, sizeof defines_buffer);
}

void open_grammar_only() {
  static const char null_device[] = "/dev/null";
  streams.grammar_in = open_or_die(options.input_path, "r");
  paths.skeleton_path = paths.header_skeleton_path = null_device;
  streams.skeleton_in = open_or_die(null_device, "r");
  streams.header_skeleton_in = open_or_die(null_device, "r");
  streams.actions_out = open_or_die(null_device, "w");
  streams.attrs_out = open_or_die(null_device, "w");
  streams.tables_out = open_or_die(null_device, "w");
  paths.sth_path = paths.guc_path = null_device;
}

void open_semantic_files() {
  fclose(streams.skeleton_in);
  streams.skeleton_in = nullptr;
  // The -S file is a simple-parser skeleton; only the environment may name another
  // semantic skeleton, and only when -S was given.
  const char* fallback = PELKO_SKELETON_DIR "/pelko.hai";
  const char* variable = options.skeleton_option != nullptr ? getenv("PELKO_HAIRY") : nullptr;
  paths.skeleton_path = variable != nullptr ? variable : default_skeleton(fallback);
  streams.skeleton_in = open_or_die(paths.skeleton_path.c_str(), "r");

  std::vector<RunFile> outputs = output_files();
  outputs.push_back({"attribute file", paths.sth_path});
  outputs.push_back({"guard file", paths.guc_path});
  check_output_clashes(input_files(), outputs);

  FILE* sth_out = open_final_file(sth_file, paths.sth_path, "b_st");
  copy_stream(streams.attrs_out, sth_out);
  fclose(streams.attrs_out);
  streams.attrs_out = sth_out;

  streams.guard_out = open_final_file(guc_file, paths.guc_path, "b_gu");
}

namespace {

// Ends the run with status 2, naming the stream's file, after a failed read or write.
[[noreturn]] void report_stream_failure(FILE* stream) {
  if (errno == 0) errno = EIO;
  if (stream == streams.grammar_in) report_file_failure(options.input_path);
  if (stream == streams.skeleton_in) report_file_failure(paths.skeleton_path.c_str());
  if (stream == streams.header_skeleton_in) report_file_failure(paths.header_skeleton_path.c_str());
  if (stream == streams.actions_out) report_temporary_failure(paths.actions_temp_path);
  if (stream == streams.attrs_out) report_temporary_failure(paths.attrs_temp_path);
  if (stream == streams.tables_out) report_temporary_failure(paths.tables_temp_path);
  if (stream == streams.defines_out) report_temporary_failure(paths.defines_temp_path);
  internal_error("check_stream");
}

}  // namespace

void check_stream(FILE* stream) {
  if (ferror(stream)) report_stream_failure(stream);
}

void rewind_temporary(FILE* stream) {
  fflush(stream);  // a failed flush sets the error indicator
  check_stream(stream);
  rewind(stream);
}

size_t read_temporary(FILE* stream, char* to, size_t size) {
  ssize_t got;
  do {
    got = read(fileno(stream), to, size);
  } while (got < 0 && errno == EINTR);
  if (got < 0) report_stream_failure(stream);
  return static_cast<size_t>(got);
}

char output_copy_block[kCopyBlockRead + 16];

void redirect_tables_out(cookie_write_function_t* write, void* cookie) {
  fclose(streams.tables_out);
  streams.tables_out = fopencookie(cookie, "w", {nullptr, write, nullptr, nullptr});
  if (streams.tables_out == nullptr) {
    if (std::new_handler handler = std::get_new_handler()) handler();
    throw std::bad_alloc();
  }
  setvbuf(streams.tables_out, tables_buffer, _IOFBF, sizeof tables_buffer);
}

void copy_stream(FILE* from, FILE* to) {
  rewind_temporary(from);
  size_t count;
  do {
    count = read_temporary(from, output_copy_block, kCopyBlockRead);
    if (!write_parser_text_directly(to, output_copy_block, count))
      fwrite_unlocked(output_copy_block, 1, count, to);
  } while (count == kCopyBlockRead);  // a short read has met the end
}

const std::string& skeleton_path() {
  return paths.skeleton_path;
}

const std::string& header_skeleton_path() {
  return paths.header_skeleton_path;
}

const std::string& sth_path() {
  return paths.sth_path;
}
