// The number-list layout: element 0 on the header line, then ten elements to a line, each
// after a comma and right-aligned in six columns as "%6d" writes it.
#include "output/number_list.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string listed(const std::vector<int>& values) {
  char* text = nullptr;
  size_t size = 0;
  FILE* out = open_memstream(&text, &size);
  {
    NumberList list(out);
    for (int value : values) list.add(value);
  }
  fclose(out);
  std::string result(text, size);
  free(text);
  return result;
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

}  // namespace
