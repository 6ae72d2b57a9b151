#include "output/number_list.h"

#include <climits>

#include "driver/files.h"

namespace number_text {

constexpr FourColumns four_columns() {
  FourColumns columns{};
  for (int value = FourColumns::kLow; value <= FourColumns::kHigh; ++value) {
    char* field = columns.text + 4 * (value - FourColumns::kLow);
    int column = 3;
    for (unsigned magnitude = unsigned(value < 0 ? -value : value);; magnitude /= 10) {
      field[column--] = char('0' + magnitude % 10);
      if (magnitude < 10) break;
    }
    if (value < 0) field[column--] = '-';
    while (column >= 0) field[column--] = ' ';
  }
  return columns;
}

constexpr FourColumns kFourColumns = four_columns();

}  // namespace number_text

void TextBlock::flush() {
  fwrite_unlocked(text_, 1, held_, out_);
  held_ = 0;
}

const char* table_type(int low, int high) {
  return low >= SHRT_MIN && high <= SHRT_MAX ? "short" : "int";
}

const char* table_type(const int* begin, const int* end) {
  return fit_in_short(begin, end) ? "short" : "int";
}

bool fit_in_short(const int* begin, const int* end) {
  // A value fits in a short when value - SHRT_MIN lies in 0 .. 0xffff: or-ing the bits above
  // those needs no branch per value, and in groups of eight the compiler turns it into
  // vector instructions. The packed tables of a large grammar hold a hundred thousand.
  auto beyond = [](int value) { return (unsigned(value) - unsigned(SHRT_MIN)) >> 16; };
  unsigned group_beyond = 0;
  const int* value = begin;
  for (; end - value >= 8; value += 8)
    for (int i = 0; i < 8; ++i) group_beyond |= beyond(value[i]);
  unsigned rest_beyond = 0;
  for (; value != end; ++value) rest_beyond |= beyond(*value);
  return (group_beyond | rest_beyond) == 0;
}

void write_decimal(FILE* out, long long value) {
  char text[24];
  char* const end = text + sizeof text;
  const char* first = number_text::format_decimal(end, value);
  put_text(out, std::string_view(first, size_t(end - first)));
}

void append_decimal(std::string& text, long long value) {
  char digits[20];
  // pointer and length: a pair of iterators would go through a temporary string
  text.append(digits, size_t(number_text::put_decimal(digits, value) - digits));
}
