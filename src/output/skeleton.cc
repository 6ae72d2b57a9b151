#include "output/skeleton.h"

#include <string>

#include "driver/diagnostics.h"
#include "driver/files.h"
#include "driver/finish.h"
#include "driver/options.h"
#include "reader/grammar.h"

namespace {

// Lines of each skeleton read so far, counting from 1; never reset between sections.
int skeleton_line = 1;
int header_skeleton_line = 1;

}  // namespace

void start_skeletons() {
  skeleton_line = header_skeleton_line = 1;
}

void restart_parser_skeleton() {
  skeleton_line = 1;
}

void copy_skeleton_section(FILE* skeleton, FILE* out) {
  bool header = skeleton == streams.header_skeleton_in;
  int& line = header ? header_skeleton_line : skeleton_line;
  std::string file = line_file_name(header ? header_skeleton_path() : skeleton_path());
  if (!options.no_lines_flag) fprintf(out, "\n#line %d \"%s\"\n", line, file.c_str());
  int c;
  while ((c = getc_unlocked(skeleton)) != EOF) {
    switch (c) {
      case '$':
        if (!options.no_lines_flag)
          fprintf(out, "\n/* #line %d \"%s\" */\n#line @\n", line, file.c_str());
        return;
      case '@':
        fputs(settings.parser_name.c_str(), out);
        break;
      case '\n':
        ++line;
        putc_unlocked(c, out);
        break;
      default:
        putc_unlocked(c, out);
    }
  }
}

namespace {

// Whether a byte of the user code stands in plain text, where a marker can be.
struct CodeScan {
  int previous = 0;
  bool escaped = false;  // the previous byte was an unescaped backslash
  bool block_comment = false;
  bool line_comment = false;
  int quote = 0;  // the quote character of an open quoted text

  bool plain() const { return !escaped && !block_comment && !line_comment && quote == 0; }

  void scan(int c) {
    if (escaped) {
      escaped = false;
    } else if (c == '\\') {
      escaped = true;
    } else if (block_comment) {
      if (c == '/' && previous == '*') block_comment = false;
    } else if (line_comment) {
      if (c == '\n') line_comment = false;
    } else if (c == '"' || c == '\'') {
      if (quote == 0)
        quote = c;
      else if (quote == c)
        quote = 0;
    } else if (quote == 0) {
      if (c == '*' && previous == '/') block_comment = true;
      if (c == '/' && previous == '/') line_comment = true;
    }
    previous = c;
  }
};

}  // namespace

void copy_user_code() {
  std::string file = line_file_name(options.input_path);
  if (!options.no_lines_flag)
    fprintf(streams.tables_out, "#line %d \"%s\"\n", input_line, file.c_str());
  static const std::string open_marker = "%header{";
  static const std::string close_marker = "%}";
  FILE* header = options.defines_flag ? streams.defines_out : nullptr;
  bool in_block = false;
  size_t matched = 0;
  CodeScan scan;
  auto put = [&](int c) {
    putc_unlocked(c, streams.tables_out);
    if (in_block && header != nullptr) putc_unlocked(c, header);
  };
  int c;
  while ((c = getc_unlocked(streams.grammar_in)) != EOF) {
    const std::string& marker = in_block ? close_marker : open_marker;
    if (matched == marker.size()) {
      in_block = !in_block;
      matched = 0;
      if (in_block && header != nullptr && !options.no_lines_flag)
        fprintf(header, "\n#line %d \"%s\"\n", input_line, file.c_str());
    }
    const std::string& sought = in_block ? close_marker : open_marker;
    bool plain = scan.plain();
    if (plain && c == sought[matched]) {
      ++matched;
    } else {
      for (size_t i = 0; i < matched; ++i) put(sought[i]);
      matched = 0;
      if (plain && c == sought[0])
        matched = 1;
      else
        put(c);
    }
    scan.scan(c);
    if (c == '\n') ++input_line;
  }
  const std::string& sought = in_block ? close_marker : open_marker;
  if (matched < sought.size())
    for (size_t i = 0; i < matched; ++i) put(sought[i]);
}
