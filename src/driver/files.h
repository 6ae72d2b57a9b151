// Names of every file of a run, and the streams the stages read and write. The parser
// and header files are only named here; finish() creates them from the temporary streams.
#pragma once

#include <cstdio>
#include <string>

// Empty until made.
extern std::string parser_path;           // -o, else the long stem + ".c"
extern std::string header_path;           // with -d: -h, else the long stem + ".h"
extern std::string report_path;           // with -v: the short stem + ".out"
extern std::string sth_path;              // semantic parser attributes: short stem + ".sth"
extern std::string guc_path;              // semantic parser guards: short stem + ".guc"
extern std::string skeleton_path;         // the parser skeleton actually opened
extern std::string header_skeleton_path;  // the header skeleton actually opened
extern std::string actions_temp_path;
extern std::string attrs_temp_path;
extern std::string tables_temp_path;
extern std::string defines_temp_path;

// Null until opened (and again once finish() has closed them).
extern FILE* grammar_in;
extern FILE* skeleton_in;
extern FILE* header_skeleton_in;
extern FILE* report_out;   // with -v
extern FILE* actions_out;  // the action switch, copied into the parser at the end
extern FILE* attrs_out;    // stays empty unless the semantic parser replaces it
extern FILE* tables_out;   // becomes the parser file
extern FILE* defines_out;  // with -d: becomes the header file
extern FILE* guard_out;    // semantic parser only

// Derives every name and opens the grammar, both skeletons, the report (with -v) and the
// temporary streams, in that order; the first failure ends the run with status 2.
void open_all_files();
// The first %semantic_parser: swaps in the semantic skeleton and opens the .sth and .guc files.
void open_semantic_files();
// The first n characters of name followed by suffix.
std::string string_with_suffix(const std::string& name, size_t n, const char* suffix);
