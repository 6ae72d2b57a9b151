// The single exit path. The parser and header files are made only here, from the
// temporary streams, and only when the run succeeded.
#pragma once

#include <cstdio>
#include <string>

// Opens the file or reports it in the perror form and finishes with status 2.
FILE* open_or_die(const char* name, const char* mode);
// Reports "program: name: reason" with the reason in errno, then finishes with status 2.
[[noreturn]] void report_file_failure(const char* name);
// The path as it stands between the quotes of a #line directive, so that any name gives valid
// C and C++: backslashes doubled, quotes and control characters escaped, "??" split.
std::string line_file_name(const std::string& path);
// Copies temporary into final, turning every "\n#line @" into "\n#line N \"name\"" where N
// is the number of the line after the directive; next_line is the line final is at now.
// Returns the last byte copied, EOF when there was none.
int fix_line_markers(FILE* temporary, FILE* final, int next_line, const std::string& name);
// The newlines in [from, to), counted in pieces the compiler turns into vector code: a
// parser file runs to megabytes.
int count_newlines(const char* from, const char* to);
// Closes every stream, writes the parser and header files when status is 0, removes the
// temporary files and ends the process with status.
[[noreturn]] void finish(int status);
