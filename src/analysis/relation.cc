#include "analysis/relation.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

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
                             int words_per_row, std::vector<RowWords>& words) {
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
        if (words[j].first < words[j].end) {
          for (int w = words[j].first; w < words[j].end; ++w) row(i)[w] |= row(j)[w];
          words[i] = {std::min(words[i].first, words[j].first),
                      std::max(words[i].end, words[j].end)};
        }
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
        // outside both rows' words both rows are 0
        int first = std::min(words[member].first, words[i].first);
        int end = std::max(words[member].end, words[i].end);
        for (int w = first; w < end; ++w) row(member)[w] = row(i)[w];
        words[member] = words[i];
      }
    }
  }
}
