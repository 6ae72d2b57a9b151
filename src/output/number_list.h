// The layout of every numeric table in the parser file: the table's header text holds
// element 0, then the further elements follow ten to a line, each "%6d" after a comma.
// Tables, token lists and actions hold hundreds of thousands of numbers, so numbers are
// formatted by hand rather than through printf.
#pragma once

#include <cstdio>

class NumberList {
 public:
  // The header, with element 0, has already been written to out.
  explicit NumberList(FILE* out) : out_(out) {}
  void add(int value);

 private:
  FILE* out_;
  int on_line_ = 10;  // elements on the current line; the header line counts as full
};

// Writes the value in decimal, as "%lld" does.
void write_decimal(FILE* out, long long value);
