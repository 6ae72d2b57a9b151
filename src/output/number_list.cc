#include "output/number_list.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string_view>

#include "driver/files.h"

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
  // at most ",\n", then a field of eight bytes or a sign with ten digits
  if (held_ > int(sizeof text_) - 16) flush();
  char* p = text_ + held_;
  *p++ = ',';
  if (on_line_ > 9) {
    *p++ = '\n';
    on_line_ = 1;
  } else {
    ++on_line_;
  }
  unsigned magnitude = value < 0 ? 0u - unsigned(value) : unsigned(value);
  int length = (value < 0) + 1;
  for (unsigned rest = magnitude; rest >= 10; rest /= 10) ++length;
  // the field's blanks in one store; the digits overwrite its end
  std::memcpy(p, "        ", 8);
  char* end = p + std::max(length, 6);
  char* digit = end;
  do {
    *--digit = char('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) *--digit = '-';
  held_ = int(end - text_);
}

void NumberList::flush() {
  fwrite_unlocked(text_, 1, size_t(held_), out_);
  held_ = 0;
}

const char* table_type(int low, int high) {
  return low >= SHRT_MIN && high <= SHRT_MAX ? "short" : "int";
}

const char* table_type(const int* begin, const int* end) {
  if (begin == end) return "short";
  auto [low, high] = std::minmax_element(begin, end);
  return table_type(*low, *high);
}

void write_decimal(FILE* out, long long value) {
  char text[24];
  char* const end = text + sizeof text;
  const char* first = format_decimal(end, value);
  put_text(out, std::string_view(first, size_t(end - first)));
}

void append_decimal(std::string& text, long long value) {
  char digits[24];
  char* const end = digits + sizeof digits;
  text.append(format_decimal(end, value), end);
}
