#include "output/number_list.h"

#include <climits>

#include "driver/files.h"
#include "driver/finish.h"

namespace number_text {

constexpr CommaElements comma_elements() {
  CommaElements pieces{};
  for (int value = CommaElements::kLow; value <= CommaElements::kHigh; ++value) {
    char* piece = pieces.text + 8 * (value - CommaElements::kLow);
    piece[0] = ',';
    piece[7] = ' ';
    // the value as "%6d" writes it, in bytes 1 to 6
    char* field = piece + 1;
    int column = 5;
    for (unsigned magnitude = unsigned(value < 0 ? -value : value);; magnitude /= 10) {
      field[column--] = char('0' + magnitude % 10);
      if (magnitude < 10) break;
    }
    if (value < 0) field[column--] = '-';
    while (column >= 0) field[column--] = ' ';
  }
  return pieces;
}

constexpr CommaElements kCommaElements = comma_elements();

char* put_large_decimal(char* p, unsigned long long magnitude) {
  // below 100000000, as most others are, the digits come in pairs without a loop
  if (magnitude < 100000000) {
    p = put_below_10000(p, unsigned(magnitude) / 10000);
    const unsigned low = unsigned(magnitude) % 10000;
    std::memcpy(p, &kDigitPairs.text[2 * (low / 100)], 2);
    std::memcpy(p + 2, &kDigitPairs.text[2 * (low % 100)], 2);
    return p + 4;
  }
  char digits[20];
  char* const end = digits + sizeof digits;
  char* first = put_digits(end, magnitude);
  std::memcpy(p, first, size_t(end - first));
  return p + (end - first);
}

}  // namespace number_text

void TextBlock::flush() {
  if (held_ == 0) return;
  if (!write_parser_text_directly(out_, text_, held_)) fwrite_unlocked(text_, 1, held_, out_);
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
