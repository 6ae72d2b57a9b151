#include "analysis/relation.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "analysis/bitset.h"

Relation relation_from_edges(std::span<const EdgeRun> runs, std::span<const int> targets,
                             std::span<const Edge> edges, int n) {
  Relation relation{std::vector<int>(n + 1, 0), {}};
  for (EdgeRun run : runs) relation.start[run.from + 1] += run.end - run.begin;
  for (Edge edge : edges) ++relation.start[edge.from + 1];
  for (int i = 0; i < n; ++i) relation.start[i + 1] += relation.start[i];
  relation.targets.resize(relation.start[n]);
  std::vector<int> fill(relation.start.begin(), relation.start.end() - 1);
  for (EdgeRun run : runs) {
    std::copy(targets.begin() + run.begin, targets.begin() + run.end,
              relation.targets.begin() + fill[run.from]);
    fill[run.from] += run.end - run.begin;
  }
  for (Edge edge : edges) relation.targets[fill[edge.from]++] = edge.to;
  return relation;
}

namespace {

// note [digraph traversal]: an element's mark is 0 until visited, then its depth on the
// traversal stack (1 for the first element pushed), lowered to the smallest depth it
// reaches; when the mark of an element still equals its own depth after its list is done,
// it roots a strongly connected component, whose members are popped, given the root's row
// and marked done. The done mark exceeds every depth, so a finished element never lowers
// the mark of the element that reaches it. Marks are ints: depths go up to n.
// unite(i, j) takes row j into row i for an edge i -> j; share(member, root) gives a member
// of a finished component the root's row. An edge to an element that is still on the stack
// but was not entered through that edge stays within one component, and every member's row
// reaches the root along the edges it was entered through, so such edges unite nothing: in
// an operator grammar, where every goto on the expression includes every other, that skips
// nearly all unions.
// The edge an element was entered through is finished when the element's list is done, in
// the same step: the includes relation of a grammar with many precedence levels is mostly
// long chains, one such edge per element.
// An element whose edges all lead to finished elements is a component of its own: it takes
// their rows and is done without going on the stack. In that grammar the gotos met first are
// the ones that the later ones include, so nearly every element is done that way.
// The traversal starts from the listed elements, or from every element without a list.
template <typename Unite, typename Share>
void traverse(const Relation& relation, const std::vector<int>* starts, Unite unite, Share share) {
  int n = int(relation.start.size()) - 1;
  std::vector<int> every_element;
  if (!starts) {
    every_element.resize(n);
    for (int i = 0; i < n; ++i) every_element[i] = i;
    starts = &every_element;
  }
  const int done = n + 2;
  std::vector<int> mark(n, 0);
  std::vector<int> stack;  // elements whose component is not complete yet
  struct Frame {
    int element;
    int depth;
    int next;  // position in the element's list of the edge to follow next
  };
  std::vector<Frame> frames;
  // Takes the element's edges to finished elements up to the first other one; when there is
  // none, the element is a component of its own and is done without going on the stack.
  // Returns whether it is done, else enters it with that edge next. Inlined: it runs once per
  // element, and as a call it cost levels' chains of 11,000 elements some 40 instructions each.
  auto finish_or_enter = [&](int i) __attribute__((always_inline)) {
    int next = relation.start[i];
    const int end = relation.start[i + 1];
    for (; next < end && mark[relation.targets[next]] == done; ++next)
      unite(i, relation.targets[next]);
    if (next == end) {
      mark[i] = done;
      return true;
    }
    stack.push_back(i);
    int depth = int(stack.size());
    mark[i] = depth;
    frames.push_back({i, depth, next});
    return false;
  };

  for (int root : *starts) {
    if (mark[root] != 0 || relation.start[root] == relation.start[root + 1]) continue;
    if (finish_or_enter(root)) continue;
    for (;;) {
      Frame& frame = frames.back();
      const int i = frame.element;
      const int end = relation.start[i + 1];
      int next = frame.next;
      // edges to visited elements, and to those done at once, up to one that leads somewhere new
      for (; next < end; ++next) {
        const int j = relation.targets[next];
        if (mark[j] == 0) {
          frame.next = next;
          if (!finish_or_enter(j)) break;
        }
        mark[i] = std::min(mark[i], mark[j]);
        if (mark[j] == done) unite(i, j);
      }
      if (next < end) continue;
      const int depth = frame.depth;
      frames.pop_back();
      if (mark[i] == depth) {
        for (;;) {
          int member = stack.back();
          stack.pop_back();
          mark[member] = done;
          if (member == i) break;
          share(member, i);
        }
      }
      if (frames.empty()) break;
      // back across the edge that entered i
      Frame& parent = frames.back();
      mark[parent.element] = std::min(mark[parent.element], mark[i]);
      unite(parent.element, i);
      ++parent.next;
    }
  }
}

RowWords hull(RowWords a, RowWords b) {
  return {std::min(a.first, b.first), std::max(a.end, b.end)};
}

}  // namespace

FilledVector<int> propagate_over_relation(const Relation& relation, std::vector<uint32_t>& sets,
                                          const FilledVector<ptrdiff_t>& row_start,
                                          std::vector<RowWords>& words,
                                          const std::vector<int>* starts) {
  FilledVector<int> component(words.size());
  for (size_t i = 0; i < component.size(); ++i) component[i] = int(i);
  uint32_t* base = sets.data();
  traverse(
      relation, starts,
      [&](int i, int j) {
        // Locals: the words are unsigned ints, which may alias the ints of the bounds.
        const RowWords from = words[j];
        if (from.first >= from.end) return;
        bitset_or(base + (row_start[i] + from.first), base + (row_start[j] + from.first),
                  from.end - from.first);
        words[i] = hull(words[i], from);
      },
      [&](int member, int root) {
        // outside both rows' words both rows are 0
        const RowWords both = hull(words[member], words[root]);
        uint32_t* into = base + (row_start[member] + both.first);
        const uint32_t* source = base + (row_start[root] + both.first);
        for (int w = 0, n = both.end - both.first; w < n; ++w) into[w] = source[w];
        words[member] = words[root];
        component[member] = root;
      });
  return component;
}

FilledVector<int> propagate_over_relation(const Relation& relation, std::vector<uint32_t>& sets,
                                          int words_per_row, std::vector<RowWords>& words,
                                          const std::vector<int>* starts) {
  FilledVector<ptrdiff_t> row_start(words.size());
  for (size_t i = 0; i < row_start.size(); ++i) row_start[i] = ptrdiff_t(i) * words_per_row;
  return propagate_over_relation(relation, sets, row_start, words, starts);
}

FilledVector<int> propagate_whole_rows(const Relation& relation, std::vector<uint32_t>& sets,
                                       int words_per_row, const std::vector<int>* starts) {
  FilledVector<int> component(relation.start.size() - 1);
  for (size_t i = 0; i < component.size(); ++i) component[i] = int(i);
  uint32_t* base = sets.data();
  const size_t width = size_t(words_per_row);
  traverse(
      relation, starts,
      [&](int i, int j) { bitset_or(base + i * width, base + j * width, words_per_row); },
      [&](int member, int root) {
        bitset_copy(base + member * width, base + root * width, words_per_row);
        component[member] = root;
      });
  return component;
}

void unite_extents(const Relation& relation, std::vector<RowWords>& words,
                   const std::vector<int>* starts) {
  traverse(
      relation, starts, [&](int i, int j) { words[i] = hull(words[i], words[j]); },
      [&](int member, int root) { words[member] = words[root]; });
}
