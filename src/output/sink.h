// Where generated text goes: one stream, or the same text to two (the parser body and, with
// -d, the header). The reader copies through a sink as it reads; the prologue writes its
// macros through one.
#pragma once

#include <cstdio>

struct Sink {
  FILE* first;
  FILE* second;  // null for none
  void put(int c) const {
    putc(c, first);
    if (second != nullptr) putc(c, second);
  }
  // Writes the same formatted text to each stream.
  __attribute__((format(printf, 2, 3))) void print(const char* format, ...) const;
};

// tables_out only.
Sink to_tables();
// tables_out, and defines_out with -d.
Sink to_tables_and_header();
