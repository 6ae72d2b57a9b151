// Packing at the edge of the 32767-slot table.
#include "output/pack.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Adds a vector with a key for every slot of the table but the last `short_by`.
void add_whole_table(ActionVectors& vectors, int short_by = 0) {
  for (int key = 0; key < 32767 - short_by; ++key) vectors.add(key, 1);
  vectors.end_vector();
}

// Adds a vector whose only entry is key 0.
void add_key_zero(ActionVectors& vectors) {
  vectors.add(0, 2);
  vectors.end_vector();
}

TEST(Pack, TableFilledToItsLastSlot) {
  ActionVectors vectors;
  add_whole_table(vectors);
  pack_vectors(vectors, 1);
  EXPECT_EQ(vector_base, std::vector<int>{0});
  EXPECT_EQ(highest_slot, 32766);
  EXPECT_EQ(vectors.size(), 0);

  // the last slot left free takes a vector whose only key is 0
  add_whole_table(vectors, 1);
  add_key_zero(vectors);
  pack_vectors(vectors, 2);
  EXPECT_EQ(vector_base, (std::vector<int>{0, 32766}));
  EXPECT_EQ(packed_values[32766], 2);
  EXPECT_EQ(packed_keys[32766], 0);
}

// Vectors are told apart by their keys and by their values; a state row equal to an
// earlier vector shares its base, a goto column never does.
TEST(Pack, EqualVectorsShareABase) {
  ActionVectors vectors;
  const std::vector<std::vector<std::pair<int, int>>> entries = {
      {{1, 5}, {3, 6}}, {{1, 5}, {3, 7}}, {{1, 5}, {3, 6}}, {{1, 5}, {4, 6}}, {}, {{1, 5}, {3, 6}}};
  for (const auto& vector : entries) {
    for (auto [key, value] : vector) vectors.add(key, value);
    vectors.end_vector();
  }
  EXPECT_TRUE(vectors.equal(0, 2));
  EXPECT_FALSE(vectors.equal(0, 1));
  EXPECT_FALSE(vectors.equal(0, 3));
  EXPECT_FALSE(vectors.equal(0, 4));
  EXPECT_EQ(vectors[3].span(), 4);
  EXPECT_EQ(vectors[4].span(), 0);
  pack_vectors(vectors, 5);
  EXPECT_EQ(vector_base[2], vector_base[0]);
  EXPECT_NE(vector_base[1], vector_base[0]);
  EXPECT_NE(vector_base[3], vector_base[0]);
  EXPECT_EQ(vector_base[4], no_action_entry());
  EXPECT_NE(vector_base[5], vector_base[0]);
}

// A full table leaves no base for a vector whose first key is 0: the table overflows,
// which is the size error of any other overflow, not a broken invariant.
TEST(PackDeathTest, NoBaseLeftInAFullTableIsTheSizeError) {
  ActionVectors vectors;
  add_whole_table(vectors);
  add_key_zero(vectors);
  EXPECT_EXIT(pack_vectors(vectors, 2), testing::ExitedWithCode(1),
              "^fatal error: maximum table size \\(32767\\) exceeded\n$");
}

}  // namespace
