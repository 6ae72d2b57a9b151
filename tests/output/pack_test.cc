// Packing at the edge of the 32767-slot table.
#include "output/pack.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One vector with a key for every slot of the table: it takes all of it at base 0.
ActionVector whole_table() {
  ActionVector vector;
  for (int key = 0; key < 32767; ++key) {
    vector.keys.push_back(key);
    vector.values.push_back(1);
  }
  return vector;
}

TEST(Pack, TableFilledToItsLastSlot) {
  std::vector<ActionVector> vectors = {whole_table()};
  pack_vectors(vectors, 1);
  EXPECT_EQ(vector_base, std::vector<int>{0});
  EXPECT_EQ(highest_slot, 32766);

  // the last slot left free takes a vector whose only key is 0
  ActionVector all_but_last = whole_table();
  all_but_last.keys.pop_back();
  all_but_last.values.pop_back();
  vectors = {all_but_last, ActionVector{{0}, {2}}};
  pack_vectors(vectors, 2);
  EXPECT_EQ(vector_base, (std::vector<int>{0, 32766}));
  EXPECT_EQ(packed_values[32766], 2);
  EXPECT_EQ(packed_keys[32766], 0);
}

// A full table leaves no base for a vector whose first key is 0: the table overflows,
// which is the size error of any other overflow, not a broken invariant.
TEST(PackDeathTest, NoBaseLeftInAFullTableIsTheSizeError) {
  std::vector<ActionVector> vectors = {whole_table(), ActionVector{{0}, {2}}};
  EXPECT_EXIT(pack_vectors(vectors, 2), testing::ExitedWithCode(1),
              "^fatal error: maximum table size \\(32767\\) exceeded\n$");
}

}  // namespace
