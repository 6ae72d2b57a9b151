// The single exit path. The parser and header files are made only here, from the
// temporary streams, and only when the run succeeded.
#pragma once

#include <cstdio>
#include <string>
#include <utility>

// Opens the file or reports it in the perror form and finishes with status 2.
FILE* open_or_die(const char* name, const char* mode);
// Reports "program: name: reason" with the reason in errno, then finishes with status 2.
[[noreturn]] void report_file_failure(const char* name);
// The path as it stands between the quotes of a #line directive, so that any name gives valid
// C and C++: backslashes doubled, quotes and control characters escaped, "??" split.
std::string line_file_name(const std::string& path);
// Copies text into a final file, turning every "\n#line @" into "\n#line N \"name\"" where N
// is the number of the line after the directive. The text comes in pieces, and a marker
// may run across them.
class LineMarkerFix {
 public:
  // next_line is the line final is at now.
  LineMarkerFix(FILE* final, int next_line, std::string name)
      : final_(final), line_(next_line), name_(std::move(name)) {}
  void write(const char* text, size_t size);
  // The last byte written, EOF while there was none.
  int last() const { return last_; }
  // The number of the line the next byte written stands on.
  int line() const { return line_; }

 private:
  static constexpr char kBeforeAt[] = "\n#line ";  // what stands before a marker's '@'
  static constexpr size_t kBeforeAtSize = sizeof kBeforeAt - 1;
  bool follows_marker_start(const char* text, const char* at) const;

  FILE* final_;
  int line_;  // the line of the next newline
  std::string name_;
  int last_ = EOF;
  // The last bytes written, a marker's start may be among them; zeros, which no marker's
  // start holds, before the first.
  char tail_[kBeforeAtSize] = {};
};
// Copies the whole of temporary, read from its start, into text.
void copy_temporary(FILE* temporary, LineMarkerFix& text);
// The newlines in [from, to), counted in pieces the compiler turns into vector code: a
// parser file runs to megabytes.
int count_newlines(const char* from, const char* to);
// Creates the new parser file, copies what tables_out holds into it and makes tables_out write
// straight into it from here on: the tables and the action switch are most of a large
// parser file, and a copy of them in the temporary would be written and read back. For a run
// that has found no error yet; finish() adds the user code, or removes the file on failure.
void begin_parser_file();
// Writes bytes meant for stream into the parser file's text at once, past the stream's buffer
// (whose bytes go first), when stream is tables_out and leads there; returns false, having
// written nothing, otherwise. A large grammar's tables are megabytes of text, and a copy of
// each block into the buffer on the way is a pass over all of it.
bool write_parser_text_directly(FILE* stream, const char* bytes, size_t size);
// Closes every stream, writes the parser and header files when status is 0, removes the
// temporary files and ends the process with status.
[[noreturn]] void finish(int status);
