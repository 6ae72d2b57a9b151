// Bit sets as rows of 32-bit words: member k is bit k % 32 of word k / 32, least significant
// bit first. Token sets, rule sets and the nonterminal matrices all use this layout.
#pragma once

#include <bit>
#include <cstdint>

// Words needed for members 0 .. count-1.
inline int bitset_words(int count) {
  return (count + 31) / 32;
}

inline bool bit_test(const uint32_t* set, int k) {
  return (set[k >> 5] >> (k & 31)) & 1;
}
inline void bit_set(uint32_t* set, int k) {
  set[k >> 5] |= uint32_t{1} << (k & 31);
}
inline void bit_clear(uint32_t* set, int k) {
  set[k >> 5] &= ~(uint32_t{1} << (k & 31));
}

inline void bitset_clear(uint32_t* set, int words) {
  for (int w = 0; w < words; ++w) set[w] = 0;
}
inline void bitset_copy(uint32_t* into, const uint32_t* from, int words) {
  for (int w = 0; w < words; ++w) into[w] = from[w];
}
// Four words at a time, loaded before any is stored, so that the compiler can take them in one
// vector instruction: token sets of big grammars run to a hundred words and more, and it
// leaves the plain loop word by word.
inline void bitset_or(uint32_t* into, const uint32_t* from, int words) {
  int w = 0;
  for (; w + 4 <= words; w += 4) {
    uint32_t a = into[w] | from[w], b = into[w + 1] | from[w + 1];
    uint32_t c = into[w + 2] | from[w + 2], d = into[w + 3] | from[w + 3];
    into[w] = a;
    into[w + 1] = b;
    into[w + 2] = c;
    into[w + 3] = d;
  }
  // at most three words left: no loop for them
  if (w + 2 <= words) {
    uint32_t a = into[w] | from[w], b = into[w + 1] | from[w + 1];
    into[w] = a;
    into[w + 1] = b;
    w += 2;
  }
  if (w < words) into[w] |= from[w];
}
inline bool bitset_equal(const uint32_t* a, const uint32_t* b, int words) {
  for (int w = 0; w < words; ++w)
    if (a[w] != b[w]) return false;
  return true;
}
inline bool bitset_intersects(const uint32_t* a, const uint32_t* b, int words) {
  for (int w = 0; w < words; ++w)
    if (a[w] & b[w]) return true;
  return false;
}
// Members of one word. Built for any x86-64, the compiler makes std::popcount a library
// call; the table writer counts hundreds of thousands of words, so it counts inline.
inline int word_count(uint32_t word) {
  word = word - ((word >> 1) & 0x55555555u);
  word = (word & 0x33333333u) + ((word >> 2) & 0x33333333u);
  return int((((word + (word >> 4)) & 0x0F0F0F0Fu) * 0x01010101u) >> 24);
}

// Two words at a time: tables of big grammars count millions of words, and counting 64
// bits costs what counting 32 does.
inline int bitset_count(const uint32_t* set, int words) {
  int count = 0;
  int w = 0;
  for (; w + 1 < words; w += 2) {
    uint64_t pair = uint64_t{set[w]} | uint64_t{set[w + 1]} << 32;
    pair -= (pair >> 1) & 0x5555555555555555u;
    pair = (pair & 0x3333333333333333u) + ((pair >> 2) & 0x3333333333333333u);
    count += int((((pair + (pair >> 4)) & 0x0F0F0F0F0F0F0F0Fu) * 0x0101010101010101u) >> 56);
  }
  if (w < words) count += word_count(set[w]);
  return count;
}

// Calls visit(k) for every member k of the word at index w, in ascending order.
template <typename Visit>
inline void for_each_bit(uint32_t word, int w, Visit visit) {
  while (word) {
    visit(w * 32 + std::countr_zero(word));
    word &= word - 1;
  }
}

// Calls visit(k) for every member k of the set, in ascending order. The set may change
// under the walk only in members already visited.
template <typename Visit>
inline void for_each_member(const uint32_t* set, int words, Visit visit) {
  for (int w = 0; w < words; ++w) for_each_bit(set[w], w, visit);
}
