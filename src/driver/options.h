// The command line: option flags and values, set once by parse_command_line and only read
// afterwards.
#pragma once

#include <cstdio>

struct Options {
  bool verbose_flag = false;   // -v: write the report file
  bool defines_flag = false;   // -d: write the header file
  bool no_lines_flag = false;  // -l: no #line directives anywhere
  bool debug_flag = false;     // -t: the generated parser's debug switch is defined to 1
  bool yacc_flag = false;      // -y: yacc file names and the count of rules never reduced

  // Option values are the command-line words themselves; null when not given.
  const char* output_option = nullptr;           // -o: parser file name
  const char* file_prefix_option = nullptr;      // -b: stem of the output names
  const char* name_prefix_option = nullptr;      // -p: replaces yy in the parser's external names
  const char* skeleton_option = nullptr;         // -S: parser skeleton
  const char* header_skeleton_option = nullptr;  // -H: header skeleton
  const char* header_option = nullptr;           // -h: header file name (with -d)
  const char* input_path = nullptr;              // the grammar file; null until the line is read
};
extern Options options;

// What -V prints; the banner of every generated parser quotes it.
extern const char* const version_text;

// Sets the options above, starting from the defaults. Ends the run itself for -V, -u,
// --help, --usage, a bad option and a missing grammar file.
void parse_command_line(int argc, char** argv);
void print_usage(FILE* stream);
