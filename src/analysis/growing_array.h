// An array of plain values that grows by realloc.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <span>
#include <type_traits>

// For the large lists the automaton and the lookahead walks build without knowing their
// length beforehand. A vector that grows copies its elements into a new block each time,
// so the pages it fills are touched about twice, and a page touched for the first time costs
// a microsecond or two. realloc grows a block in place where it can, at the top of the heap
// or as a mapping, rather than copying it.
template <typename T>
class GrowingArray {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  GrowingArray() = default;
  GrowingArray(const GrowingArray& other) { *this = other; }
  GrowingArray& operator=(const GrowingArray& other) {
    if (this == &other) return *this;
    size_ = 0;
    reserve(other.size_);
    if (other.size_ > 0) std::memcpy(items_, other.items_, other.size_ * sizeof(T));
    size_ = other.size_;
    return *this;
  }
  ~GrowingArray() { std::free(items_); }

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T* data() { return items_; }
  const T* data() const { return items_; }
  T& operator[](size_t k) { return items_[k]; }
  const T& operator[](size_t k) const { return items_[k]; }
  operator std::span<const T>() const { return {items_, size_}; }

  void clear() { size_ = 0; }
  void push_back(const T& value) {
    if (size_ == capacity_) grow_to(size_ + 1);
    items_[size_++] = value;
  }
  void append(std::span<const T> values) {
    grow_to(size_ + values.size());
    if (!values.empty()) std::memcpy(items_ + size_, values.data(), values.size() * sizeof(T));
    size_ += values.size();
  }
  // Adds count elements, which the caller then writes, and returns the first of them: a loop
  // that adds a known number of elements needs no test of the room for each.
  T* extend(size_t count) {
    grow_to(size_ + count);
    T* added = items_ + size_;
    size_ += count;
    return added;
  }
  // Puts the value before the element at the position.
  void insert(size_t position, const T& value) {
    grow_to(size_ + 1);
    std::memmove(items_ + position + 1, items_ + position, (size_ - position) * sizeof(T));
    items_[position] = value;
    ++size_;
  }
  // Room for size elements in all. Room that is never written costs no memory: its pages
  // are not touched.
  void reserve(size_t size) {
    if (size > capacity_) resize_storage(size);
  }
  // Frees the storage.
  void release() {
    std::free(items_);
    items_ = nullptr;
    size_ = capacity_ = 0;
  }

 private:
  void grow_to(size_t size) {
    if (size > capacity_) resize_storage(std::max({size, 2 * capacity_, 4096 / sizeof(T)}));
  }
  void resize_storage(size_t capacity) {
    void* grown = std::realloc(items_, capacity * sizeof(T));
    if (!grown) {
      // ends as a failed new does, with "memory exhausted"
      if (std::new_handler handler = std::get_new_handler()) handler();
      throw std::bad_alloc();
    }
    items_ = static_cast<T*>(grown);
    capacity_ = capacity;
  }

  T* items_ = nullptr;
  size_t size_ = 0;
  size_t capacity_ = 0;
};
