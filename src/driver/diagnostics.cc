#include "driver/diagnostics.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "driver/finish.h"
#include "driver/options.h"
#include "reader/grammar.h"

const char* program_name = "pelko++";
int error_count = 0;
int message_line = 0;

namespace {

// A formatted message may hold a NUL byte, the character of a grammar such as "$" followed
// by NUL: the whole message is written, not only the text before that byte.
[[noreturn]] void report_fatal(const char* message, size_t length) {
  if (options.input_path == nullptr)
    fputs("fatal error: ", stderr);
  else
    fprintf(stderr, "\"%s\", line %d: ", options.input_path, message_line);
  fwrite(message, 1, length, stderr);
  putc('\n', stderr);
  finish(1);
}

}  // namespace

void fatal_error(const char* message) {
  report_fatal(message, strlen(message));
}

void fatal_errorf(const char* format, ...) {
  char message[200];
  va_list arguments;
  va_start(arguments, format);
  int length = vsnprintf(message, sizeof message, format, arguments);
  va_end(arguments);
  report_fatal(message, std::clamp(length, 0, int(sizeof message) - 1));
}

void limit_exceeded(const char* noun) {
  fatal_errorf("limit of %d exceeded, too many %s", model_limit(), noun);
}

void internal_error(const char* routine) {
  fprintf(stderr, "internal error, %s\n", routine);
  abort();
}

static void report_memory_exhausted() {
  // finish() must not come back here if cleaning up fails to allocate too
  std::set_new_handler(nullptr);
  fprintf(stderr, "%s: memory exhausted\n", program_name);
  finish(1);
}

void install_memory_handler() {
  std::set_new_handler(report_memory_exhausted);
}
