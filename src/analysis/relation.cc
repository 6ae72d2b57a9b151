#include "analysis/relation.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "analysis/bitset.h"

Relation transpose_relation(const Relation& relation, int n) {
  Relation reversed{std::vector<int>(n + 1, 0), std::vector<int>(relation.targets.size())};
  for (int j : relation.targets) ++reversed.start[j + 1];
  for (int j = 0; j < n; ++j) reversed.start[j + 1] += reversed.start[j];
  std::vector<int> fill(reversed.start.begin(), reversed.start.end() - 1);
  for (int i = 0; i < n; ++i)
    for (int k = relation.start[i]; k < relation.start[i + 1]; ++k)
      reversed.targets[fill[relation.targets[k]]++] = i;
  return reversed;
}

// note [digraph traversal]: an element's mark is 0 until visited, then its depth on the
// traversal stack (1 for the first element pushed), lowered to the smallest depth it
// reaches; when the mark of an element still equals its own depth after its list is done,
// it roots a strongly connected component, whose members are popped, given the root's row
// and marked done. The done mark exceeds every depth, so a finished element never lowers
// the mark of the element that reaches it. Marks are ints: depths go up to n.
void propagate_over_relation(const Relation& relation, std::vector<uint32_t>& sets,
                             int words_per_row) {
  int n = int(relation.start.size()) - 1;
  const int done = n + 2;
  std::vector<int> mark(n, 0);
  std::vector<int> stack;  // elements whose component is not complete yet
  struct Frame {
    int element;
    int depth;
    int next;  // position in the element's list of the edge being followed
  };
  std::vector<Frame> frames;
  auto row = [&](int i) { return sets.data() + size_t(i) * words_per_row; };
  auto enter = [&](int i) {
    stack.push_back(i);
    int depth = int(stack.size());
    mark[i] = depth;
    frames.push_back({i, depth, relation.start[i]});
  };

  for (int root = 0; root < n; ++root) {
    if (mark[root] != 0 || relation.start[root] == relation.start[root + 1]) continue;
    enter(root);
    while (!frames.empty()) {
      Frame& frame = frames.back();
      int i = frame.element;
      if (frame.next < relation.start[i + 1]) {
        int j = relation.targets[frame.next];
        // The edge is finished once j has been visited; come back to it after the visit.
        if (mark[j] == 0) {
          enter(j);
          continue;
        }
        mark[i] = std::min(mark[i], mark[j]);
        bitset_or(row(i), row(j), words_per_row);
        ++frame.next;
        continue;
      }
      int depth = frame.depth;
      frames.pop_back();
      if (mark[i] != depth) continue;
      for (;;) {
        int member = stack.back();
        stack.pop_back();
        mark[member] = done;
        if (member == i) break;
        bitset_copy(row(member), row(i), words_per_row);
      }
    }
  }
}
