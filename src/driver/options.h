// The command line: option flags and values, read once by parse_command_line.
#pragma once

#include <cstdio>

extern bool verbose_flag;   // -v: write the report file
extern bool defines_flag;   // -d: write the header file
extern bool no_lines_flag;  // -l: no #line directives anywhere
extern bool debug_flag;     // -t: the generated parser's debug switch is defined to 1
extern bool yacc_flag;      // -y: yacc file names and the count of rules never reduced

// Option values are the command-line words themselves; null when not given.
extern const char* output_option;           // -o: parser file name
extern const char* file_prefix_option;      // -b: stem of the output names
extern const char* name_prefix_option;      // -p: replaces yy in the parser's external names
extern const char* skeleton_option;         // -S: parser skeleton
extern const char* header_skeleton_option;  // -H: header skeleton
extern const char* header_option;           // -h: header file name (with -d)
extern const char* input_path;              // the grammar file; null until the line is read

// What -V prints; the banner of every generated parser quotes it.
extern const char* const version_text;

// Sets the options above. Ends the run itself for -V, -u, --help, --usage, a bad
// option and a missing grammar file.
void parse_command_line(int argc, char** argv);
void print_usage(FILE* stream);
