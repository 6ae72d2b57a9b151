// Records that keep their addresses while more are added, as the reader's lists and tables
// point at them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

// The records are kept in blocks that never move, each twice the size of the one before up
// to a limit: a small grammar allocates little, and a large one, with tens of thousands of
// records, few times.
template <typename T>
class StableStore {
 public:
  T* add(T record) {
    if (blocks_.empty() || blocks_.back().size() == blocks_.back().capacity()) {
      size_t size =
          blocks_.empty() ? kFirstBlock : std::min(2 * blocks_.back().capacity(), kLargestBlock);
      blocks_.emplace_back().reserve(size);
    }
    return &blocks_.back().emplace_back(std::move(record));
  }
  void clear() { blocks_.clear(); }

  // Calls visit(record) for each record in the order they were added.
  template <typename Visit>
  void for_each(Visit visit) {
    for (std::vector<T>& block : blocks_)
      for (T& record : block) visit(record);
  }

 private:
  static constexpr size_t kFirstBlock = 64;
  static constexpr size_t kLargestBlock = 4096;
  std::vector<std::vector<T>> blocks_;  // each filled up to its capacity
};
