#include "driver/files.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "driver/finish.h"
#include "driver/install_dirs.h"
#include "driver/options.h"

std::string parser_path;
std::string header_path;
std::string report_path;
std::string sth_path;
std::string guc_path;
std::string skeleton_path;
std::string header_skeleton_path;
std::string actions_temp_path;
std::string attrs_temp_path;
std::string tables_temp_path;
std::string defines_temp_path;

FILE* grammar_in = nullptr;
FILE* skeleton_in = nullptr;
FILE* header_skeleton_in = nullptr;
FILE* report_out = nullptr;
FILE* actions_out = nullptr;
FILE* attrs_out = nullptr;
FILE* tables_out = nullptr;
FILE* defines_out = nullptr;
FILE* guard_out = nullptr;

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
  if (output_option != nullptr) {
    std::string name = output_option;
    size_t length = name.size();
    for (const char* extension : parser_extensions) {
      if (strlen(extension) < name.size() && ends_with(name, extension)) {
        length -= strlen(extension);
        break;
      }
    }
    return {name, length, length};
  }
  if (file_prefix_option != nullptr) {
    size_t length = strlen(file_prefix_option);
    return {std::string(file_prefix_option) + ".tab", length + 4, length};
  }
  std::string base = yacc_flag ? "y.y" : input_path;
  size_t length = base.size();
  if (ends_with(base, ".y")) length -= 2;
  return {base.substr(0, length) + ".tab", length + 4, length};
}

std::string option_or_environment(const char* option, const char* variable, const char* fallback) {
  if (option != nullptr) return option;
  const char* value = getenv(variable);
  return value != nullptr ? value : default_skeleton(fallback);
}

// The temporary file is created and opened in one step, so no other process can slip
// a file of its own under a name picked beforehand.
FILE* create_temporary(std::string& path, const char* prefix) {
  std::string name = std::string(prefix) + "XXXXXX";
  int descriptor = mkstemp(name.data());
  if (descriptor < 0) report_file_failure(name.c_str());
  path = name;
  FILE* stream = fdopen(descriptor, "w+");
  if (stream == nullptr) {
    int saved = errno;
    close(descriptor);
    errno = saved;
    report_file_failure(name.c_str());
  }
  return stream;
}

}  // namespace

std::string string_with_suffix(const std::string& name, size_t n, const char* suffix) {
  return name.substr(0, n) + suffix;
}

void open_all_files() {
  Stem stem = choose_stem();

  grammar_in = open_or_die(input_path, "r");

  skeleton_path =
      option_or_environment(skeleton_option, "PELKO_SIMPLE", PELKO_SKELETON_DIR "/pelko.cc");
  skeleton_in = open_or_die(skeleton_path.c_str(), "r");

  header_skeleton_path =
      option_or_environment(header_skeleton_option, "PELKO_SIMPLE_H", PELKO_SKELETON_DIR "/pelko.h");
  header_skeleton_in = open_or_die(header_skeleton_path.c_str(), "r");

  if (verbose_flag) {
    report_path = string_with_suffix(stem.text, stem.short_length, ".out");
    report_out = open_or_die(report_path.c_str(), "w");
  }

  actions_out = create_temporary(actions_temp_path, "b_ac");
  attrs_out = create_temporary(attrs_temp_path, "b_at");
  tables_out = create_temporary(tables_temp_path, "b_ta");
  if (defines_flag) {
    defines_out = create_temporary(defines_temp_path, "b_de");
    header_path = header_option != nullptr
                      ? std::string(header_option)
                      : string_with_suffix(stem.text, stem.long_length, ".h");
  }

  parser_path = output_option != nullptr ? std::string(output_option)
                                         : string_with_suffix(stem.text, stem.long_length, ".c");
  sth_path = string_with_suffix(stem.text, stem.short_length, ".sth");
  guc_path = string_with_suffix(stem.text, stem.short_length, ".guc");
}

void open_semantic_files() {
  fclose(skeleton_in);
  skeleton_in = nullptr;
  // The -S file is a simple-parser skeleton; only the environment may name another
  // semantic skeleton, and only when -S was given.
  const char* fallback = PELKO_SKELETON_DIR "/pelko.hai";
  const char* variable = skeleton_option != nullptr ? getenv("PELKO_HAIRY") : nullptr;
  skeleton_path = variable != nullptr ? variable : default_skeleton(fallback);
  skeleton_in = open_or_die(skeleton_path.c_str(), "r");

  FILE* sth_out = open_or_die(sth_path.c_str(), "w");
  rewind(attrs_out);
  char buffer[4096];
  size_t count;
  while ((count = fread(buffer, 1, sizeof buffer, attrs_out)) > 0) fwrite(buffer, 1, count, sth_out);
  fclose(attrs_out);
  attrs_out = sth_out;

  guard_out = open_or_die(guc_path.c_str(), "w");
}
