#include "driver/diagnostics.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "driver/finish.h"
#include "driver/options.h"

const char* program_name = "pelko++";
int error_count = 0;
int input_line = 0;

void fatal_error(const char* message) {
  if (input_path == nullptr)
    fprintf(stderr, "fatal error: %s\n", message);
  else
    fprintf(stderr, "\"%s\", line %d: %s\n", input_path, input_line, message);
  finish(1);
}

void fatal_errorf(const char* format, ...) {
  char message[200];
  va_list arguments;
  va_start(arguments, format);
  vsnprintf(message, sizeof message, format, arguments);
  va_end(arguments);
  fatal_error(message);
}

void limit_exceeded(const char* noun) {
  fatal_errorf("limit of %d exceeded, too many %s", 32767, noun);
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

void install_memory_handler() { std::set_new_handler(report_memory_exhausted); }
