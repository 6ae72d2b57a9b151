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

// A few bytes each time: putc_unlocked only stores into the stream's buffer, where fwrite
// costs a call chain per number.
void put_text(const char* begin, const char* end, FILE* out) {
  for (const char* p = begin; p < end; ++p) putc_unlocked(*p, out);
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
  put_text(p, end, out_);
}

void write_decimal(FILE* out, long long value) {
  char text[24];
  char* const end = text + sizeof text;
  put_text(format_decimal(end, value), end, out);
}
