// Bit set rows: unions over every length the word loops treat differently.
#include "analysis/bitset.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

TEST(Bitsets, UnionTakesEveryWordOfTheRowAndNoneBeyond) {
  // lengths below, at and past each step of four words and of the pair after them
  for (int words = 0; words <= 13; ++words) {
    std::vector<uint32_t> into(words + 2), from(words + 2);
    for (int w = 0; w < words + 2; ++w) {
      into[w] = 0x01010101u << (w % 8);
      from[w] = 0x80000000u >> w;
    }
    std::vector<uint32_t> expected = into;
    for (int w = 0; w < words; ++w) expected[w] |= from[w];
    bitset_or(into.data(), from.data(), words);
    EXPECT_EQ(into, expected) << words << " words";
  }
}

}  // namespace
