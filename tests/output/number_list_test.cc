// The number-list layout: element 0 on the header line, then ten elements to a line, each
// after a comma and right-aligned in six columns as "%6d" writes it.
#include "output/number_list.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// What write(out) writes to a stream.
template <typename Write>
std::string written(Write write) {
  char* text = nullptr;
  size_t size = 0;
  FILE* out = open_memstream(&text, &size);
  write(out);
  fclose(out);
  std::string result(text, size);
  free(text);
  return result;
}

std::string listed(const std::vector<int>& values) {
  return written([&](FILE* out) {
    write_number_list(out, 0, int(values.size()), [&](int k) { return values[size_t(k)]; });
  });
}

// 0, then one less than and each power of ten, with both signs, and the ends of the range.
std::vector<long long> every_digit_count() {
  std::vector<long long> values = {0, LLONG_MAX, LLONG_MIN};
  long long power = 1;
  for (int digits = 1; digits <= 19; ++digits) {
    for (long long value : {power - 1, power}) {
      values.push_back(value);
      values.push_back(-value);
    }
    if (digits < 19) power *= 10;
  }
  return values;
}

std::string printf_layout(const std::vector<int>& values) {
  std::string expected;
  char field[32];
  for (size_t k = 0; k < values.size(); ++k) {
    expected += k % 10 == 0 ? ",\n" : ",";
    snprintf(field, sizeof field, "%6d", values[k]);
    expected += field;
  }
  return expected;
}

// Values of every width the field may take, signs, and the ends of the int range.
TEST(NumberList, FormatsEveryValueAsPrintfWould) {
  std::vector<int> values = {0,       1,       -1,      9,        10,        -9,     99999,
                             999999,  -99999,  1000000, -1000000, 123456789, -32768, 32767,
                             INT_MAX, INT_MIN, 42,      -42,      100000,    -100000};
  EXPECT_EQ(listed(values), printf_layout(values));
}

TEST(NumberList, FormatsEveryDigitCountAsPrintfWould) {
  std::vector<int> values;
  for (long long value : every_digit_count())
    if (value >= INT_MIN && value <= INT_MAX) values.push_back(int(value));
  EXPECT_EQ(listed(values), printf_layout(values));
}

// Every value whose field is six columns wide.
TEST(NumberList, EverySixColumnValueAsPrintfWould) {
  std::vector<int> values;
  for (int value = -99999; value <= 999999; ++value) values.push_back(value);
  EXPECT_EQ(listed(values), printf_layout(values));
}

TEST(NumberList, ListsLongerThanItsBlock) {
  std::vector<int> values;
  for (int k = 0; k < 5000; ++k) values.push_back(k % 7 == 0 ? -k * 1000 : k);
  EXPECT_EQ(listed(values), printf_layout(values));
}

TEST(NumberList, TenElementsToALine) {
  EXPECT_EQ(listed({}), "");
  EXPECT_EQ(listed({7}), ",\n     7");
  std::vector<int> eleven(11, 3);
  EXPECT_EQ(listed(eleven),
            ",\n     3,     3,     3,     3,     3,     3,     3,     3,     3,"
            "     3,\n     3");
}

// Decimals written to a stream, appended to a string and to a text block all read as
// "%lld" writes them: values of every digit count, every value around those below 10000
// and around 100000000, and values between, with zeros among their digits too: below
// 10000 and below 100000000 take paths of their own.
TEST(Decimal, EveryDigitCountAsPrintfWould) {
  std::vector<long long> values = every_digit_count();
  for (long long value = -10100; value <= 10100; ++value) values.push_back(value);
  for (long long value = 99999900; value <= 100000100; ++value) {
    values.push_back(value);
    values.push_back(-value);
  }
  for (long long value = 10000; value < 100000000; value += 9901) {
    values.push_back(value);
    values.push_back(-value);
  }
  std::string expected;
  char field[32];
  for (long long value : values) {
    snprintf(field, sizeof field, "%lld", value);
    expected += field;
    expected += ' ';
  }
  EXPECT_EQ(written([&](FILE* out) {
              for (long long value : values) {
                write_decimal(out, value);
                fputc(' ', out);
              }
            }),
            expected);
  std::string appended;
  for (long long value : values) {
    append_decimal(appended, value);
    appended += ' ';
  }
  EXPECT_EQ(appended, expected);
  EXPECT_EQ(written([&](FILE* out) {
              TextBlock block(out);
              for (long long value : values) {
                block.append_decimal(value);
                block.append(' ');
              }
            }),
            expected);
}

// Pieces of every size, around and beyond the block's size, come out whole and in order.
// One value at every place of tables of 0 to 20 elements, so that it falls in the groups
// of eight and in the rest after them; the others are 0 or values at the short's ends.
TEST(TableType, ShortExactlyWhenEveryValueFits) {
  EXPECT_STREQ(table_type(nullptr, nullptr), "short");
  for (int value : {SHRT_MIN - 1, SHRT_MIN, -1, 0, SHRT_MAX, SHRT_MAX + 1, INT_MIN, INT_MAX}) {
    const bool fits = value >= SHRT_MIN && value <= SHRT_MAX;
    for (int others : {0, SHRT_MIN, SHRT_MAX})
      for (int size = 1; size <= 20; ++size)
        for (int place = 0; place < size; ++place) {
          std::vector<int> values(size_t(size), others);
          values[size_t(place)] = value;
          EXPECT_STREQ(table_type(values.data(), values.data() + size), fits ? "short" : "int")
              << value << " at " << place << " of " << size << " among " << others;
        }
  }
}

TEST(TextBlock, PiecesOfAnySizeKeepTheirOrder) {
  std::string expected;
  std::string text = written([&](FILE* out) {
    TextBlock block(out);
    for (size_t size : {size_t{0}, size_t{1}, size_t{5000}, size_t{16383}, size_t{16384},
                        size_t{16385}, size_t{40000}, size_t{7}}) {
      std::string piece(size, char('a' + size % 26));
      block.append(piece);
      block.append('|');
      expected += piece + '|';
      char* room = block.room(TextBlock::kMaxRoom);
      std::memset(room, 'z', 3);
      block.end_at(room + 3);
      expected += "zzz";
    }
  });
  EXPECT_EQ(text, expected);
}

}  // namespace
