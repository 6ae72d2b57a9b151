// Packing the sparse rows of the parse tables into one table (yytable) with a parallel key
// table (yycheck) and a base offset per row.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// The sparse rows: a state's actions keyed by token, or a nonterminal's gotos keyed by
// source state. They are stored one after another, as an allocation per row would cost
// more than filling it. A state row equal to an earlier one keeps no entries of its own
// (see note [shared rows] in pack.cc): in a large grammar such copies hold most entries.
class ActionVectors {
 public:
  // The entries of one vector.
  struct Entries {
    const int* keys;    // ascending
    const int* values;  // the entry for each key; never 0
    int count;
    int first_key() const { return keys[0]; }
    int last_key() const { return keys[count - 1]; }
    int span() const { return count == 0 ? 0 : last_key() - first_key() + 1; }
    bool operator==(const Entries& other) const;
  };
  // A state row equal to the earlier state row `first`, the first of its entries.
  struct Copy {
    int row;
    int first;
    bool operator==(const Copy&) const = default;
  };

  // Makes room for the given number of vectors and entries in all.
  void reserve(int vectors, size_t entries);
  // Adds an entry to the vector being built.
  void add(int key, int value) {
    make_room(1);
    add_in_room(key, value);
  }
  // Makes room for n more entries, which add_in_room then adds without a check each: a
  // large grammar's state rows take a hundred thousand shifts, and one check for a state's
  // shifts spares two per shift.
  void make_room(size_t n) {
    if (n > capacity_ - size_) grow(std::max(size_ + n, 2 * capacity_));
  }
  void add_in_room(int key, int value) {
    keys_[size_] = key;
    values_[size_] = value;
    ++size_;
    building_hash_ += entry_hash(key, value);
  }
  // Ends the vector being built; later entries go to the next one.
  void end_vector() {
    starts_.push_back(int(size_));
    building_hash_ = 0;
  }
  // Ends the vector being built as a state row. If an earlier state row has the same
  // entries, this one is stored empty and listed among the copies.
  void end_row();
  // The entries added to the vector being built so far.
  Entries building() const {
    const int start = starts_.back();
    return {keys_.get() + start, values_.get() + start, int(size_) - start};
  }
  // Removes the entries of the vector being built.
  void drop_building() {
    size_ = size_t(starts_.back());
    building_hash_ = 0;
  }

  int size() const { return int(starts_.size()) - 1; }
  // A copy's entries are those of its first row, not these.
  Entries operator[](int v) const {
    return {keys_.get() + starts_[v], values_.get() + starts_[v], starts_[v + 1] - starts_[v]};
  }
  // In the order of the rows.
  const std::vector<Copy>& copies() const { return copies_; }
  // The entries of every vector, one after another.
  Entries all() const { return {keys_.get(), values_.get(), int(size_)}; }
  void clear();

 private:
  // A state row with entries that is the first of them, in a chained hash table.
  struct FirstRow {
    uint32_t hash;
    int row;
    int next;  // the next first row of its bucket, -1 for none
  };
  // A row's hash is the sum of its entries' hashes. The keys ascend, so a row is the set of
  // its entries, and a sum can be taken as they are added, without reading the row again;
  // each entry is mixed on its own, so the processor works on many at once.
  static uint64_t entry_hash(int key, int value) {
    return uint64_t(uint32_t(key)) * 0x9e3779b97f4a7c15u ^
           uint64_t(uint32_t(value)) * 0xbf58476d1ce4e5b9u;
  }
  // Spreads the first rows over `buckets` buckets, a power of 2.
  void rehash(size_t buckets);
  // Room for `capacity` entries in all, the entries kept.
  void grow(size_t capacity);

  // Arrays rather than vectors, so that entries can be added into room made beforehand.
  // Room never written is never touched.
  std::unique_ptr<int[]> keys_;
  std::unique_ptr<int[]> values_;
  size_t size_ = 0;
  size_t capacity_ = 0;
  uint64_t building_hash_ = 0;     // of the entries of the vector being built
  std::vector<int> starts_ = {0};  // vector v's entries are starts_[v] .. starts_[v + 1] - 1
  std::vector<Copy> copies_;
  std::vector<FirstRow> first_rows_;
  std::vector<int> buckets_;  // the index in first_rows_ of each bucket's first, or -1
};

// The entry that stands for no action (YYFLAG): kNoAction while rules, tokens and states
// number at most kMaxModelNumber, so that every real entry lies above it; kLargeNoAction,
// below every entry of a LARGE_TABLES table, beyond that.
int no_action_entry();

// The packing result, read by the table writer.
// yytable or yycheck: an element per slot up to highest_slot, in 16 bits when every element
// fits, as the table is then written as short anyway. A large grammar's tables have a
// hundred thousand slots, and half the bytes are half the fresh pages to fill.
struct SlotTable {
  std::vector<int16_t> narrow;  // empty when the elements are wide
  std::vector<int> wide;        // empty when they are narrow
  int operator[](size_t slot) const { return narrow.empty() ? wide[slot] : narrow[slot]; }
  size_t size() const { return narrow.size() + wide.size(); }
};
extern std::vector<int> vector_base;  // per vector; no_action_entry() for one without entries
extern SlotTable packed_values;       // yytable; 0 marks a free slot
extern SlotTable packed_keys;         // yycheck; -1 in a free slot
extern int highest_slot;              // YYLAST

// Packs the vectors and releases them; a copy takes the base of its first row. For a vector
// with base b and key k: if 0 <= b + k <= highest_slot and packed_keys[b + k] == k, its
// entry for k is packed_values[b + k]; otherwise it has none.
void pack_vectors(ActionVectors& vectors);
