#include "driver/finish.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "driver/diagnostics.h"
#include "driver/file_paths.h"
#include "driver/files.h"
#include "driver/options.h"
#include "reader/grammar.h"

namespace {

// Set on the first entry of finish(); a failure while writing the final files enters
// again only to clean up.
bool finishing = false;

void close_stream(FILE*& stream) {
  if (stream != nullptr) fclose(stream);
  stream = nullptr;
}

void remove_temporary(const std::string& path) {
  if (!path.empty()) remove(path.c_str());
}

// Checks what buffering may have hidden: a write that failed, or a close that could not
// flush. A full disk must not leave a truncated file behind a status of 0.
void close_final_file(FILE* file, const std::string& path) {
  bool write_failed = ferror(file) != 0;
  errno = 0;
  bool close_failed = fclose(file) != 0;
  if (write_failed || close_failed) {
    if (!close_failed || errno == 0) errno = EIO;
    report_file_failure(path.c_str());
  }
}

// The temporary stream must have taken every byte written to it before it is copied.
void settle_temporary(FILE* temporary, const std::string& path) {
  errno = 0;
  if (fflush(temporary) != 0 || ferror(temporary)) {
    if (errno == 0) errno = EIO;
    report_file_failure(path.c_str());
  }
  rewind(temporary);
}

void write_parser_file() {
  settle_temporary(streams.tables_out, paths.tables_temp_path);
  FILE* parser = open_or_die(paths.parser_path.c_str(), "w");
  fprintf(parser, "#define YY_%s_h_included\n", settings.parser_name.c_str());
  fix_line_markers(streams.tables_out, parser, 2, line_file_name(paths.parser_path));
  close_stream(streams.tables_out);
  close_final_file(parser, paths.parser_path);
}

void write_header_file() {
  settle_temporary(streams.defines_out, paths.defines_temp_path);
  FILE* header = open_or_die(paths.header_path.c_str(), "w");
  fprintf(header, "#ifndef YY_%s_h_included\n", settings.parser_name.c_str());
  fprintf(header, "#define YY_%s_h_included\n", settings.parser_name.c_str());
  int last = fix_line_markers(streams.defines_out, header, 3, line_file_name(paths.header_path));
  close_stream(streams.defines_out);
  // a header block of the user code may end without a newline; #endif must start a line
  if (last != '\n' && last != EOF) putc('\n', header);
  fputs("#endif\n", header);
  close_final_file(header, paths.header_path);
}

}  // namespace

FILE* open_or_die(const char* name, const char* mode) {
  FILE* stream = fopen(name, mode);
  if (stream == nullptr) report_file_failure(name);
  return stream;
}

void report_file_failure(const char* name) {
  const char* reason = strerror(errno);
  fprintf(stderr, "%s: %s: %s\n", program_name, name, reason);
  finish(2);
}

std::string line_file_name(const std::string& path) {
  std::string doubled;
  doubled.reserve(path.size());
  for (char c : path) {
    if (c == '\\') doubled += '\\';
    doubled += c;
  }
  return doubled;
}

// The temporary is read in large blocks and copied in runs up to each marker: parser files
// run to megabytes, and a byte at a time was a third of a run.
int fix_line_markers(FILE* temporary, FILE* final, int next_line, const std::string& name) {
  // A marker is a newline followed by these; they hold no newline, so markers never overlap
  // and a newline that breaks a partial match starts the next one.
  static const char after_newline[] = "#line @";
  const size_t after_length = sizeof after_newline - 1;
  static char buffer[1 << 16];
  size_t held = 0;  // bytes in the buffer, from its start
  bool at_end = false;
  int line = next_line;
  int last = EOF;
  for (;;) {
    if (!at_end) {
      size_t wanted = sizeof buffer - held;
      size_t got = fread_unlocked(buffer + held, 1, wanted, temporary);
      at_end = got < wanted;
      held += got;
    }
    if (held == 0) break;
    last = static_cast<unsigned char>(buffer[held - 1]);
    size_t run = 0;      // start of the bytes not yet copied
    size_t scan = 0;     // where the search for the next newline goes on
    size_t kept = held;  // from here on the bytes wait for the next block
    while (const void* found = memchr(buffer + scan, '\n', held - scan)) {
      size_t newline = static_cast<const char*>(found) - buffer;
      // whether a marker follows can only be told with the bytes after the newline
      if (!at_end && held - newline - 1 < after_length) {
        kept = newline;
        break;
      }
      ++line;
      scan = newline + 1;
      if (held - scan >= after_length && memcmp(buffer + scan, after_newline, after_length) == 0) {
        fwrite_unlocked(buffer + run, 1, scan + after_length - 1 - run, final);
        fprintf(final, "%d \"%s\"", line + 1, name.c_str());
        scan += after_length;
        run = scan;
      }
    }
    fwrite_unlocked(buffer + run, 1, kept - run, final);
    if (at_end) break;
    memmove(buffer, buffer + kept, held - kept);
    held -= kept;
  }
  return last;
}

void finish(int status) {
  if (finishing) {
    // A final file could not be made: clean up only.
    close_stream(streams.tables_out);
    close_stream(streams.defines_out);
  } else {
    finishing = true;
    close_stream(streams.actions_out);
    close_stream(streams.attrs_out);
    close_stream(streams.guard_out);
    close_stream(streams.grammar_in);
    close_stream(streams.skeleton_in);
    if (status == 0 && streams.report_out != nullptr) {
      FILE* report = streams.report_out;
      streams.report_out = nullptr;
      close_final_file(report, paths.report_path);
    }
    close_stream(streams.report_out);
    if (status == 0 && streams.tables_out != nullptr) {
      write_parser_file();
      if (options.defines_flag) write_header_file();
    }
  }
  close_stream(streams.header_skeleton_in);
  close_stream(streams.tables_out);
  close_stream(streams.defines_out);
  remove_temporary(paths.actions_temp_path);
  remove_temporary(paths.attrs_temp_path);
  remove_temporary(paths.tables_temp_path);
  remove_temporary(paths.defines_temp_path);
  exit(status);
}
