// Freeing the analysis' working vectors once a step is done with them.
#pragma once

#include <vector>

// Frees a vector's storage, which assigning {} would keep: freed, it serves the later steps,
// which would otherwise touch fresh pages.
template <typename T, typename Allocator>
void release(std::vector<T, Allocator>& v) {
  std::vector<T, Allocator>().swap(v);
}
