// Packing at the edge of the 32767-slot table.
#include "output/pack.h"

#include <gtest/gtest.h>

#include <algorithm>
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
  pack_vectors(vectors);
  EXPECT_EQ(vector_base, std::vector<int>{0});
  EXPECT_EQ(highest_slot, 32766);
  EXPECT_EQ(vectors.size(), 0);

  // the last slot left free takes a vector whose only key is 0
  add_whole_table(vectors, 1);
  add_key_zero(vectors);
  pack_vectors(vectors);
  EXPECT_EQ(vector_base, (std::vector<int>{0, 32766}));
  EXPECT_EQ(packed_values[32766], 2);
  EXPECT_EQ(packed_keys[32766], 0);
}

// Vectors are told apart by their keys and by their values; a state row equal to an
// earlier one is a copy of it and shares its base, a goto column never does.
TEST(Pack, EqualVectorsShareABase) {
  ActionVectors vectors;
  const std::vector<std::vector<std::pair<int, int>>> entries = {
      {{1, 5}, {3, 6}}, {{1, 5}, {3, 7}}, {{1, 5}, {3, 6}}, {{1, 5}, {4, 6}}, {}, {{1, 5}, {3, 6}}};
  for (const auto& vector : entries) {
    for (auto [key, value] : vector) vectors.add(key, value);
    // the last is a goto column
    if (vectors.size() < 5)
      vectors.end_row();
    else
      vectors.end_vector();
  }
  EXPECT_EQ(vectors.copies(), (std::vector<ActionVectors::Copy>{{2, 0}}));
  EXPECT_EQ(vectors[2].count, 0);
  EXPECT_EQ(vectors[3].span(), 4);
  EXPECT_EQ(vectors[4].span(), 0);
  EXPECT_EQ(vectors[5].span(), 3);
  pack_vectors(vectors);
  EXPECT_EQ(vector_base[2], vector_base[0]);
  EXPECT_NE(vector_base[1], vector_base[0]);
  EXPECT_NE(vector_base[3], vector_base[0]);
  EXPECT_EQ(vector_base[4], no_action_entry());
  EXPECT_NE(vector_base[5], vector_base[0]);
}

// A row is told equal by the entries it ends with: entries dropped while it was built, and
// those of a goto column before it, count for nothing.
TEST(Pack, RowsAreComparedByTheEntriesTheyEndWith) {
  ActionVectors vectors;
  vectors.add(1, 5);
  vectors.add(3, 6);
  vectors.end_row();
  vectors.add(2, 9);
  vectors.drop_building();
  vectors.add(1, 5);
  vectors.add(3, 6);
  vectors.end_row();
  vectors.add(7, 7);
  vectors.end_vector();
  vectors.add(1, 5);
  vectors.add(3, 6);
  vectors.end_row();
  EXPECT_EQ(vectors.copies(), (std::vector<ActionVectors::Copy>{{1, 0}, {3, 0}}));
}

// Many state rows of a few contents, some of them empty, then goto columns of the same
// contents: each row shares the base of the first row of its contents, and every goto
// column has a base of its own.
TEST(Pack, RowsShareTheBaseOfTheFirstEqualRow) {
  ActionVectors vectors;
  const int rows = 400;
  const int contents = 9;
  auto add = [&](int content) {
    // content 0 is empty; content c holds keys c and 2c + 1 with values c and rows
    if (content > 0) {
      vectors.add(content, content);
      vectors.add(2 * content + 1, rows);
    }
  };
  for (int row = 0; row < rows; ++row) {
    add(row * 7 % contents);
    vectors.end_row();
  }
  for (int content = 1; content < contents; ++content) {
    add(content);
    vectors.end_vector();
  }
  pack_vectors(vectors);
  std::vector<int> first_row(contents, -1);
  for (int row = 0; row < rows; ++row) {
    const int content = row * 7 % contents;
    if (content == 0) {
      EXPECT_EQ(vector_base[size_t(row)], no_action_entry()) << row;
      continue;
    }
    if (first_row[size_t(content)] < 0) first_row[size_t(content)] = row;
    EXPECT_EQ(vector_base[size_t(row)], vector_base[size_t(first_row[size_t(content)])]) << row;
  }
  for (int content = 1; content < contents; ++content) {
    const int base = vector_base[size_t(rows + content - 1)];
    for (int other = 1; other < contents; ++other)
      EXPECT_NE(base, vector_base[size_t(first_row[size_t(other)])]) << content << " " << other;
    EXPECT_EQ(packed_keys[size_t(base + content)], content);
    EXPECT_EQ(packed_values[size_t(base + 2 * content + 1)], rows);
  }
}

// Thousands of distinct rows, each followed later by rows equal to it: every later one is a
// copy of the first, however many first rows the search holds by then.
TEST(Pack, CopiesAreFoundAmongThousandsOfFirstRows) {
  ActionVectors vectors;
  const int distinct = 5000;
  // row r holds keys r % 7 and 7 + r / 7 with value r + 1: no two rows are equal
  auto add_row = [&](int r) {
    vectors.add(r % 7, r + 1);
    vectors.add(7 + r / 7, r + 1);
    vectors.end_row();
  };
  for (int r = 0; r < distinct; ++r) add_row(r);
  std::vector<ActionVectors::Copy> expected;
  for (int r = distinct - 1; r >= 0; r -= 3) {
    expected.push_back({vectors.size(), r});
    add_row(r);
  }
  for (int r = 0; r < distinct; r += 1000) {
    expected.push_back({vectors.size(), r});
    add_row(r);
  }
  EXPECT_EQ(vectors.copies(), expected);
  pack_vectors(vectors);
  std::vector<bool> base_taken(size_t(highest_slot) + 8, false);
  for (int r = 0; r < distinct; ++r) {
    EXPECT_FALSE(base_taken[size_t(vector_base[size_t(r)] + 7)]) << r;
    base_taken[size_t(vector_base[size_t(r)] + 7)] = true;
  }
  for (ActionVectors::Copy copy : expected)
    EXPECT_EQ(vector_base[size_t(copy.row)], vector_base[size_t(copy.first)]) << copy.row;
}

// Packs the vectors, keys ascending and values the vector's number plus 1, and checks
// that each takes the lowest base whose slots are free and that no vector has yet, as a
// search of every base from the lowest would find: widest vectors first, then fullest,
// equal ones in order. Keys lie in 0 .. max_key.
void expect_first_fit(const std::vector<std::vector<int>>& keys, int max_key) {
  ActionVectors vectors;
  for (size_t v = 0; v < keys.size(); ++v) {
    for (int key : keys[v]) vectors.add(key, int(v) + 1);
    vectors.end_vector();
  }
  pack_vectors(vectors);

  std::vector<size_t> order(keys.size());
  for (size_t v = 0; v < keys.size(); ++v) order[v] = v;
  auto span = [&](size_t v) { return keys[v].back() - keys[v].front() + 1; };
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return span(a) != span(b) ? span(a) > span(b) : keys[a].size() > keys[b].size();
  });
  size_t entries = 0;
  for (const std::vector<int>& vector : keys) entries += vector.size();
  // slots and bases past the ends of these are free; they grow as they are taken
  std::vector<bool> taken;
  std::vector<bool> used;  // base b at b + max_key
  auto is_set = [](const std::vector<bool>& bits, int i) {
    return size_t(i) < bits.size() && bits[size_t(i)];
  };
  auto set = [](std::vector<bool>& bits, int i) {
    if (size_t(i) >= bits.size()) bits.resize(size_t(i) + 1, false);
    bits[size_t(i)] = true;
  };
  for (size_t v : order) {
    int base = -max_key;
    auto fits = [&](int b) {
      if (is_set(used, b + max_key)) return false;
      for (int key : keys[v])
        if (b + key < 0 || is_set(taken, b + key)) return false;
      return true;
    };
    while (!fits(base)) ++base;
    set(used, base + max_key);
    for (int key : keys[v]) set(taken, base + key);
    EXPECT_EQ(vector_base[v], base) << "vector " << v;
  }
  // the tables end at the highest slot and hold every entry, and nothing else
  ASSERT_EQ(packed_values.size(), size_t(highest_slot) + 1);
  ASSERT_EQ(packed_keys.size(), size_t(highest_slot) + 1);
  for (size_t v = 0; v < keys.size(); ++v) {
    for (int key : keys[v]) {
      EXPECT_EQ(packed_keys[size_t(vector_base[v] + key)], key);
      EXPECT_EQ(packed_values[size_t(vector_base[v] + key)], int(v) + 1);
    }
  }
  size_t taken_slots = 0;
  for (size_t slot = 0; slot < packed_keys.size(); ++slot) taken_slots += packed_keys[slot] >= 0;
  EXPECT_EQ(taken_slots, entries);
}

// Vectors of one key, many with the same key, after a wide vector with holes.
TEST(Pack, LoneKeysTakeTheLowestFreeUnusedBase) {
  std::vector<std::vector<int>> keys;
  keys.push_back({});
  for (int key = 0; key <= 40; key += 2) keys.back().push_back(key);
  for (int k = 0; k < 300; ++k) keys.push_back({k % 3 == 0 ? 1 : k % 3 == 1 ? 3 : 40});
  expect_first_fit(keys, 40);
}

// A vector whose longest run of consecutive keys first finds as many free slots words of
// slots above the first fit, and one whose run is longer than the search looks for: the
// search must still start no later than the lowest base. The first vector takes every slot
// from 0 to 299 but the free ones.
TEST(Pack, KeyRunsStartTheSearchNoLaterThanTheFirstFit) {
  using Ranges = std::vector<std::pair<int, int>>;  // half-open
  struct Case {
    const char* name;
    Ranges free_slots;
    Ranges second;  // the second vector's keys
  };
  const Case cases[] = {
      // key 0 fits the lone free slot 60, the run of keys 70 .. 72 the free run from 130
      {"RunFarAboveTheFirstKey", {{60, 61}, {130, 133}}, {{0, 1}, {70, 73}}},
      // key 0 fits slot 100, the 70 keys from 100 the 70 free slots from 200
      {"RunLongerThanTheLongestLookedFor", {{100, 101}, {200, 270}}, {{0, 1}, {100, 170}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<bool> is_free(300, false);
    for (auto [from, to] : c.free_slots)
      for (int slot = from; slot < to; ++slot) is_free[size_t(slot)] = true;
    std::vector<int> first;
    for (int slot = 0; slot < 300; ++slot)
      if (!is_free[size_t(slot)]) first.push_back(slot);
    std::vector<int> second;
    for (auto [from, to] : c.second)
      for (int key = from; key < to; ++key) second.push_back(key);
    expect_first_fit({first, second}, 299);
  }
}

// Hundreds of vectors whose keys lie on both sides of 64-slot word edges, in runs and apart,
// fill several thousand slots: a key tested or taken one bit or one word off, or a word's
// slots taken only in part, moves some vector's base.
TEST(Pack, VectorsAcrossWordEdgesTakeTheFirstFit) {
  struct Case {
    const char* name;
    int vectors;
    int max_key;
    int most_keys;  // per vector
  };
  const Case cases[] = {
      {"FewKeysWide", 400, 300, 5},
      {"ManyKeysNarrow", 300, 130, 40},
      {"ManyKeysWide", 200, 700, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    uint32_t state = 12345;
    auto next = [&state](int bound) {
      state = state * 1103515245u + 12345u;
      return int((state >> 8) % unsigned(bound));
    };
    std::vector<std::vector<int>> keys;
    for (int v = 0; v < c.vectors; ++v) {
      std::vector<bool> has(size_t(c.max_key) + 1, false);
      // keys on both sides of a word edge at or below max_key, a run of consecutive keys
      // and keys anywhere
      const int edge = 64 * (1 + next(c.max_key / 64));
      const int below_edge = edge - 1 - next(3);
      const int above_edge = std::min(c.max_key, edge + next(3));
      for (int key = below_edge; key <= above_edge; ++key) has[size_t(key)] = true;
      const int run_start = next(c.max_key + 1);
      for (int key = run_start, n = next(c.most_keys / 2 + 1); key <= c.max_key && n > 0;
           ++key, --n)
        has[size_t(key)] = true;
      for (int n = next(c.most_keys / 2 + 1); n > 0; --n) has[size_t(next(c.max_key + 1))] = true;
      keys.emplace_back();
      for (int key = 0; key <= c.max_key; ++key)
        if (has[size_t(key)]) keys.back().push_back(key);
    }
    expect_first_fit(keys, c.max_key);
  }
}

// A table is kept in 16 bits exactly when every element fits in a short; each of the two
// tables decides for itself: the values by the entries, the keys by the largest key.
TEST(Pack, TablesAreNarrowWhenEveryElementFitsAShort) {
  struct Case {
    int value;
    int key;
    bool narrow_values;
    bool narrow_keys;
  };
  for (Case c :
       {Case{32767, 3, true, true}, Case{-32768, 3, true, true}, Case{32768, 3, false, true},
        Case{-32769, 3, false, true}, Case{9, 32767, true, true}, Case{9, 32768, true, false},
        Case{32768, 32768, false, false}}) {
    SCOPED_TRACE(testing::Message() << c.value << " at key " << c.key);
    ActionVectors vectors;
    vectors.add(c.key - 2, 5);
    vectors.add(c.key, c.value);
    vectors.end_row();
    vectors.add(2, 7);
    vectors.end_vector();
    pack_vectors(vectors);
    EXPECT_EQ(packed_values.narrow.empty(), !c.narrow_values);
    EXPECT_EQ(packed_values.wide.empty(), c.narrow_values);
    EXPECT_EQ(packed_keys.narrow.empty(), !c.narrow_keys);
    EXPECT_EQ(packed_keys.wide.empty(), c.narrow_keys);
    EXPECT_EQ(packed_values[size_t(vector_base[0] + c.key - 2)], 5);
    EXPECT_EQ(packed_values[size_t(vector_base[0] + c.key)], c.value);
    EXPECT_EQ(packed_values[size_t(vector_base[1] + 2)], 7);
    EXPECT_EQ(packed_keys[size_t(vector_base[0] + c.key - 2)], c.key - 2);
    EXPECT_EQ(packed_keys[size_t(vector_base[0] + c.key)], c.key);
    EXPECT_EQ(packed_keys[size_t(vector_base[1] + 2)], 2);
    EXPECT_EQ(packed_values.size(), size_t(highest_slot) + 1);
    EXPECT_EQ(packed_keys.size(), size_t(highest_slot) + 1);
  }
}

// A full table leaves no base for a vector whose first key is 0: the table overflows,
// which is the size error of any other overflow, not a broken invariant.
TEST(PackDeathTest, NoBaseLeftInAFullTableIsTheSizeError) {
  ActionVectors vectors;
  add_whole_table(vectors);
  add_key_zero(vectors);
  EXPECT_EXIT(pack_vectors(vectors), testing::ExitedWithCode(1),
              "^fatal error: maximum table size \\(32767\\) exceeded\n$");
}

}  // namespace
