#include "output/number_list.h"

namespace {

// Writes the decimal digits of value, with a minus sign when negative, so that they end
// just before end; returns where they begin. 20 characters hold any long long.
char* format_decimal(char* end, long long value) {
  char* p = end;
  unsigned long long magnitude = value < 0 ? 0ull - static_cast<unsigned long long>(value)
                                           : static_cast<unsigned long long>(value);
  do {
    *--p = char('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) *--p = '-';
  return p;
}

}  // namespace

void NumberList::add(int value) {
  char text[32];
  char* const end = text + sizeof text;
  char* p = format_decimal(end, value);
  while (end - p < 6) *--p = ' ';
  if (on_line_ > 9) {
    *--p = '\n';
    on_line_ = 1;
  } else {
    ++on_line_;
  }
  *--p = ',';
  fwrite_unlocked(p, 1, end - p, out_);
}

void write_decimal(FILE* out, long long value) {
  char text[24];
  char* const end = text + sizeof text;
  char* p = format_decimal(end, value);
  fwrite_unlocked(p, 1, end - p, out);
}
