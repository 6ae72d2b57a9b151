#include "output/number_list.h"

#include <algorithm>
#include <climits>

#include "driver/files.h"

void TextBlock::flush() {
  fwrite_unlocked(text_, 1, held_, out_);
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
  const char* first = number_text::format_decimal(end, value);
  put_text(out, std::string_view(first, size_t(end - first)));
}

void append_decimal(std::string& text, long long value) {
  char digits[24];
  char* const end = digits + sizeof digits;
  const char* first = number_text::format_decimal(end, value);
  // pointer and length: a pair of iterators would go through a temporary string
  text.append(first, size_t(end - first));
}
