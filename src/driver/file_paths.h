// The names of every file of a run, private to the file module (files.cc and finish.cc):
// other stages read the few they quote through driver/files.h.
#pragma once

#include <string>

#include "driver/final_file.h"

// Each name is empty until open_all_files (or open_semantic_files) makes it.
struct Paths {
  std::string parser_path;           // -o, else the long stem + ".c"
  std::string header_path;           // with -d: -h, else the long stem + ".h"
  std::string report_path;           // with -v: the short stem + ".out"
  std::string sth_path;              // semantic parser attributes: short stem + ".sth"
  std::string guc_path;              // semantic parser guards: short stem + ".guc"
  std::string skeleton_path;         // the parser skeleton actually opened
  std::string header_skeleton_path;  // the header skeleton actually opened
  // The temporary files behind actions_out, attrs_out, tables_out and defines_out.
  std::string actions_temp_path;
  std::string attrs_temp_path;
  std::string tables_temp_path;
  std::string defines_temp_path;
};
extern Paths paths;

// The final files opened before finish(); each is written under a temporary name until the
// run succeeds, and its record owns the stream that Streams also names.
extern FinalFile report_file;  // with -v
extern FinalFile sth_file;     // semantic parser only
extern FinalFile guc_file;     // semantic parser only
