/*
 * Writes formatted text to one or both streams of a sink, and builds the sinks for the parser file
 * alone or also the header with -d.
 */
#include "output/sink.h"

#include <cstdarg>

#include "driver/files.h"
#include "driver/options.h"

void Sink::print(const char* format, ...) const {
  va_list arguments;
  va_start(arguments, format);
  if (second != nullptr) {
    // One vfprintf uses up a va_list, so the second stream formats from a copy.
    va_list again;
    va_copy(again, arguments);
    vfprintf(second, format, again);
    va_end(again);
  }
  vfprintf(first, format, arguments);
  va_end(arguments);
}

Sink to_tables() {
  return {streams.tables_out, nullptr};
}

Sink to_tables_and_header() {
  return {streams.tables_out, options.defines_flag ? streams.defines_out : nullptr};
}
