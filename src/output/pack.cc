#include "output/pack.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>

#include "analysis/lr0.h"
#include "driver/diagnostics.h"
#include "output/number_list.h"
#include "reader/grammar.h"

std::vector<int> vector_base;
SlotTable packed_values;
SlotTable packed_keys;
int highest_slot;

int no_action_entry() {
  if (nrules <= kMaxModelNumber && ntokens <= kMaxModelNumber && nstates <= kMaxModelNumber)
    return kNoAction;
  return kLargeNoAction;
}

namespace {

// note [fast first fit]: the search must pick exactly the base a slot-by-slot first-fit
// search would pick: the lowest base b from first_free_slot - first key upward such that
// every slot b + key is free and no earlier vector has base b. It tests 64 candidate bases
// at once: bit i of a word stands for the candidate whose first key lands on slot p + i;
// the word is the AND, over the keys, of the free-slot bits at p + i + (key - first key),
// with the used-base bits cleared.
//
// The table holds model_limit() slots at most. It starts with kFirstCapacity slots (or the
// limit) and doubles when a search reaches its end, which never changes the base chosen:
// slots beyond the end are free, and the search that found none below it is repeated over
// the larger table. A small grammar so fills only the slots it needs.
class Packer {
 public:
  // Keys run from 0 to max_key, so bases from -max_key upward.
  explicit Packer(int max_key)
      : limit_(model_limit()),
        base_offset_(max_key + 1),
        lone_key_base_(size_t(max_key) + 1, kNone) {
    highest_slot = 0;
    grow(std::min(limit_, kFirstCapacity));
  }

  int place(const ActionVectors::Entries& vector) {
    plan_for(vector);
    for (;;) {
      int base = first_fit(vector);
      if (base != kNone) {
        store(vector, base);
        if (vector.count == 1) lone_key_base_[size_t(vector.first_key())] = base;
        return base;
      }
      if (capacity_ == limit_) fatal_errorf("maximum table size (%d) exceeded", limit_);
      grow(int(std::min<int64_t>(limit_, int64_t{2} * capacity_)));
    }
  }

 private:
  static constexpr int kNone = INT32_MIN;
  static constexpr int kFirstCapacity = 4096;

  // A key's place relative to the vector's first key: `words` words of the free-slot
  // table and `bit` bits on.
  struct Probe {
    int words;
    int bit;
  };
  // How a vector is searched for: the probes of its keys after the first, in the order they
  // are tested, and its longest run of consecutive keys.
  struct Plan {
    std::vector<Probe> probes;
    int run_length = 1;  // at most 64
    int run_offset = 0;  // of the run's first key from the vector's first key
  };

  // Keys far apart are tested first (the last, the middle, the quarters ...): neighbouring
  // slots tend to be taken or free together, so keys far apart rule a candidate out sooner;
  // the order does not change which candidates remain.
  void plan_for(const ActionVectors::Entries& vector) {
    const int n = vector.count;
    const int* const keys = vector.keys;
    // every key after the first has a probe; written through a pointer, as stores to the
    // plan could alias the keys. Keys ascend, so the offsets are not negative.
    plan_.probes.resize(size_t(std::max(n - 1, 0)));
    Probe* probe = plan_.probes.data();
    auto add_probe = [&probe, first = unsigned(keys[0])](int key) {
      const unsigned offset = unsigned(key) - first;
      *probe++ = {int(offset / 64), int(offset % 64)};
    };
    if (n > 1) add_probe(keys[n - 1]);
    for (int stride = std::bit_floor(unsigned(std::max(n - 1, 1))); stride >= 1; stride /= 2)
      for (int i = stride; i < n - 1; i += 2 * stride) add_probe(keys[i]);
    // The first of the runs whose length, capped at 64, is the greatest: a run is measured
    // where it ends, which for most keys is at once.
    int run_length = 1;
    int run_start = 0;
    for (int i = 1, start = 0; i <= n; ++i) {
      if (i < n && keys[i] == keys[i - 1] + 1) continue;
      const int length = std::min(i - start, 64);
      if (length > run_length) {
        run_length = length;
        run_start = start;
      }
      start = i;
    }
    plan_.run_length = run_length;
    plan_.run_offset = keys[run_start] - keys[0];
  }

  // The base for the vector within the present capacity, or kNone.
  int first_fit(const ActionVectors::Entries& vector) {
    const Plan& plan = plan_;
    const int first_key = vector.first_key();
    const int last_key = vector.last_key();
    const Probe* const probes = plan.probes.data();
    const size_t probe_count = plan.probes.size();
    // see note [run hints]; a run of one key starts no later than first_free_slot_ does
    int start = first_free_slot_;
    if (plan.run_length > 1) {
      int& hint = run_hint_[plan.run_length];
      hint = next_free_run(plan.run_length, hint);
      start = std::max(start, hint - plan.run_offset);
    }
    // see note [lone keys]
    if (vector.count == 1 && lone_key_base_[size_t(first_key)] != kNone)
      start = std::max(start, lone_key_base_[size_t(first_key)] + 1 + first_key);
    // see note [fast first fit]
    // Candidates are named by the slot of their first key, 64 to a word of free_slots_, and
    // words without a free slot are skipped through free_words_. Every slot below
    // first_free_slot_ is taken, so starting at its word adds no candidate below it. Once
    // the table is full to its last slot there is none, and that is the table overflowing,
    // not a broken invariant.
    for (int word = next_free_word(start / 64); word * 64 + (last_key - first_key) < capacity_;
         word = next_free_word(word + 1)) {
      const int slot = word * 64;
      const uint64_t* const words = &free_slots_[size_t(word)];
      uint64_t candidates = words[0];
      for (size_t i = 0; i < probe_count && candidates != 0; ++i)
        candidates &= bits_at(words + probes[i].words, unsigned(probes[i].bit));
      const unsigned used_index = unsigned(slot - first_key + base_offset_);
      candidates &= ~bits_at(&used_bases_[used_index / 64], used_index % 64);
      if (candidates == 0) continue;
      int base = slot + std::countr_zero(candidates) - first_key;
      if (base + last_key >= capacity_) break;
      return base;
    }
    return kNone;
  }

  // note [lone keys]: a vector of one key k fits at base b when slot b + k is free and no
  // vector has base b. Slots are never freed and bases never given back, so once such a
  // vector took base b, no base up to b fits another vector of key k alone, and the search
  // for that one starts above b. Grammars with thousands of states often have as many
  // vectors of one key, each of which searched from the first free slot before. Candidates
  // below the start that share its word are still tested and fail as they always would.

  // note [run hints]: a base fits only where the vector's longest run of consecutive keys
  // finds as many consecutive free slots. Slots are never freed, so a slot that starts no
  // free run of some length never will: run_hint_[length] is a slot below which none does,
  // and the search for a vector starts where its run can first lie. Runs are looked for as
  // if the table went on free past its capacity, which it does once it grows.

  // Word w of free_slots_, with the slots past the capacity free.
  uint64_t free_word(int w) const {
    if (w * 64 >= capacity_) return ~uint64_t{0};
    uint64_t bits = free_slots_[w];
    if ((w + 1) * 64 > capacity_) bits |= ~uint64_t{0} << (capacity_ % 64);
    return bits;
  }

  // The lowest slot from `from` on that starts `length` (1 to 64) free slots.
  int next_free_run(int length, int from) const {
    for (int word = from / 64;; ++word) {
      // a window of two words, low and high; shifting it by doubling steps leaves a bit set
      // where `length` set bits begin. Most words near the full part of the table are soon
      // left without a candidate.
      uint64_t low = free_word(word), high = free_word(word + 1);
      for (int covered = 1; covered < length && low != 0;) {
        int shift = std::min(covered, length - covered);
        low &= low >> shift | high << (64 - shift);
        high &= high >> shift;
        covered += shift;
      }
      if (word == from / 64) low &= ~uint64_t{0} << (from % 64);
      if (low != 0) return word * 64 + std::countr_zero(low);
    }
  }

  // Makes slots up to capacity - 1 usable; the slots past them are never free.
  void grow(int capacity) {
    const int old_capacity = capacity_;
    capacity_ = capacity;
    free_slots_.resize(words_for(capacity + 64), 0);
    for (int slot = old_capacity; slot < capacity;) {
      if (slot % 64 == 0 && slot + 64 <= capacity) {
        free_slots_[slot / 64] = ~uint64_t{0};
        slot += 64;
      } else {
        set(free_slots_, slot++);
      }
    }
    free_words_.assign(words_for(int(free_slots_.size())), 0);
    for (int word = 0; word < int(free_slots_.size()); ++word)
      if (free_slots_[word] != 0) set(free_words_, word);
    // used_bases_ bit base + base_offset_, for bases from -max_key to capacity
    used_bases_.resize(words_for(base_offset_ + capacity + 64), 0);
  }

  static size_t words_for(int bits) { return size_t(bits + 63) / 64; }
  static void clear(std::vector<uint64_t>& bits, int index) {
    bits[index / 64] &= ~(uint64_t{1} << (index % 64));
  }
  static void set(std::vector<uint64_t>& bits, int index) {
    bits[index / 64] |= uint64_t{1} << (index % 64);
  }
  // The first word of free_slots_ from word upward that has a free slot; past the end of
  // the table when there is none.
  int next_free_word(int word) const {
    const int words = int(free_slots_.size());
    if (word >= words) return words;
    size_t summary = size_t(word) / 64;
    uint64_t bits = free_words_[summary] & (~uint64_t{0} << (word % 64));
    while (bits == 0) {
      if (++summary == free_words_.size()) return words;
      bits = free_words_[summary];
    }
    return int(summary * 64) + std::countr_zero(bits);
  }

  // The 64 bits from bit `bit` (0 to 63) of words[0] upward, into words[1]. Both bit tables
  // end in a word past any bit the search reads, so words[1] exists. The two words shifted
  // as one 128-bit value take a single double-word shift instruction.
  static uint64_t bits_at(const uint64_t* words, unsigned bit) {
    const unsigned __int128 pair = static_cast<unsigned __int128>(words[1]) << 64 | words[0];
    return uint64_t(pair >> (bit % 64));
  }

  void store(const ActionVectors::Entries& vector, int base) {
    // The keys ascend, so the slots of a word come one after another: each word is written
    // once for all of them, not once per slot in a chain of stores to the same word.
    const int* key = vector.keys;
    const int* const end = key + vector.count;
    while (key != end) {
      const unsigned word = unsigned(base + *key) / 64;
      uint64_t taken = 0;
      do {
        taken |= uint64_t{1} << (unsigned(base + *key) % 64);
      } while (++key != end && unsigned(base + *key) / 64 == word);
      if ((free_slots_[word] &= ~taken) == 0) clear(free_words_, int(word));
    }
    set(used_bases_, base + base_offset_);
    // the lowest free slot from first_free_slot_ on, a word at a time; capacity_ for none
    size_t word = size_t(first_free_slot_) / 64;
    uint64_t free = free_slots_[word] & (~uint64_t{0} << (first_free_slot_ % 64));
    while (free == 0 && ++word < free_slots_.size()) free = free_slots_[word];
    first_free_slot_ =
        free == 0 ? capacity_ : std::min(capacity_, int(word * 64) + std::countr_zero(free));
    highest_slot = std::max(highest_slot, base + vector.last_key());
  }

  const int limit_;
  const int base_offset_;
  int capacity_ = 0;
  std::vector<uint64_t> free_slots_;
  std::vector<uint64_t> free_words_;  // bit w: word w of free_slots_ has a free slot
  std::vector<uint64_t> used_bases_;
  int first_free_slot_ = 0;
  Plan plan_;                                            // of the vector being placed
  std::vector<int> run_hint_ = std::vector<int>(65, 0);  // see note [run hints]
  std::vector<int> lone_key_base_;  // per key, see note [lone keys]; kNone before the first
};

// The vectors of order sorted by key(v), largest first, equal keys keeping their order;
// keys lie in 0 .. max_key. A counting sort: widths and counts are bounded by the keys.
template <typename Key>
std::vector<int> sorted_by(const std::vector<int>& order, int max_key, Key key) {
  std::vector<int> position(size_t(max_key) + 2, 0);
  for (int v : order) ++position[size_t(max_key - key(v) + 1)];
  for (size_t k = 1; k < position.size(); ++k) position[k] += position[k - 1];
  std::vector<int> sorted(order.size());
  for (int v : order) sorted[size_t(position[size_t(max_key - key(v))]++)] = v;
  return sorted;
}

// Widest vectors first, then fullest; equal ones keep vector order. Vectors without
// entries are left out.
std::vector<int> packing_order(const ActionVectors& vectors, int max_key) {
  std::vector<int> order;
  for (int v = 0; v < vectors.size(); ++v)
    if (vectors[v].count > 0) order.push_back(v);
  // the fullest first, then stably the widest first
  order = sorted_by(order, max_key + 1, [&](int v) { return vectors[v].count; });
  return sorted_by(order, max_key + 1, [&](int v) { return vectors[v].span(); });
}

// Puts each vector's values and keys at their slots, 0 and -1 in the others: both tables in
// one pass over the entries.
template <typename Value, typename Key>
void fill_slots(std::vector<Value>& values, std::vector<Key>& keys, const ActionVectors& vectors) {
  values.assign(size_t(highest_slot) + 1, Value{0});
  keys.assign(size_t(highest_slot) + 1, Key{-1});
  for (int v = 0; v < vectors.size(); ++v) {
    const ActionVectors::Entries vector = vectors[v];
    const int base = vector_base[v];
    for (int i = 0; i < vector.count; ++i) {
      const size_t slot = size_t(base + vector.keys[i]);
      values[slot] = Value(vector.values[i]);
      keys[slot] = Key(vector.keys[i]);
    }
  }
}

// The free entries 0 and -1 fit in 16 bits, so the stored entries decide each table's
// width. A copy stores no entries, but its first row holds the same. Keys lie in
// 0 .. max_key.
void fill_slot_tables(const ActionVectors& vectors, int max_key) {
  const ActionVectors::Entries all = vectors.all();
  const bool narrow_values = fit_in_short(all.values, all.values + all.count);
  const bool narrow_keys = max_key <= SHRT_MAX;
  packed_values = {};
  packed_keys = {};
  if (narrow_values && narrow_keys)
    fill_slots(packed_values.narrow, packed_keys.narrow, vectors);
  else if (narrow_values)
    fill_slots(packed_values.narrow, packed_keys.wide, vectors);
  else if (narrow_keys)
    fill_slots(packed_values.wide, packed_keys.narrow, vectors);
  else
    fill_slots(packed_values.wide, packed_keys.wide, vectors);
}

}  // namespace

bool ActionVectors::Entries::operator==(const Entries& other) const {
  if (count != other.count) return false;
  // most rows hold a few entries, for which a loop costs less than calls of memcmp
  if (count > 8) {
    const size_t bytes = sizeof(int) * size_t(count);
    return std::memcmp(keys, other.keys, bytes) == 0 &&
           std::memcmp(values, other.values, bytes) == 0;
  }
  for (int i = 0; i < count; ++i)
    if (keys[i] != other.keys[i] || values[i] != other.values[i]) return false;
  return true;
}

// note [shared rows]: a state row equal to an earlier vector shares its base. Equal vectors
// are equally wide and full, so they follow each other in the packing order, in vector
// order, state rows before goto columns. A state row so shares the base of the first state
// row of its entries, and a goto column never shares. The rows are compared as they are
// built, through a chained hash table of the first rows: a copy's entries are dropped at
// once, so that they are neither stored nor packed.
void ActionVectors::end_row() {
  const Entries row = building();
  if (row.count == 0) {
    end_vector();
    return;
  }
  // two first rows per bucket on average at most
  if (first_rows_.size() >= 2 * buckets_.size()) rehash(std::max<size_t>(64, 2 * buckets_.size()));
  // picks the row's bucket and, compared before the entries, spares most comparisons of rows
  const uint32_t hash = uint32_t(building_hash_ ^ building_hash_ >> 32);
  int& head = buckets_[hash & (buckets_.size() - 1)];
  for (int i = head; i >= 0; i = first_rows_[size_t(i)].next) {
    const FirstRow& first = first_rows_[size_t(i)];
    if (first.hash == hash && (*this)[first.row] == row) {
      drop_building();
      copies_.push_back({size(), first.row});
      end_vector();
      return;
    }
  }
  first_rows_.push_back({hash, size(), head});
  head = int(first_rows_.size()) - 1;
  end_vector();
}

void ActionVectors::reserve(int vectors, size_t entries) {
  starts_.reserve(size_t(vectors) + 1);
  if (entries > capacity_) grow(entries);
  // Room for every vector to be a first row or a copy costs only the pages used, where
  // growing by doubling touches about twice what the table ends up holding.
  first_rows_.reserve(size_t(vectors));
  copies_.reserve(size_t(vectors));
  rehash(std::bit_ceil(size_t(std::max(vectors, 128)) / 2));
}

void ActionVectors::rehash(size_t buckets) {
  buckets_.assign(buckets, -1);
  const size_t mask = buckets_.size() - 1;
  for (size_t i = 0; i < first_rows_.size(); ++i) {
    FirstRow& first = first_rows_[i];
    int& head = buckets_[first.hash & mask];
    first.next = head;
    head = int(i);
  }
}

void ActionVectors::grow(size_t capacity) {
  // new int[], unlike a vector's resize, leaves the room unwritten
  std::unique_ptr<int[]> keys(new int[capacity]);
  std::unique_ptr<int[]> values(new int[capacity]);
  if (size_ > 0) {
    std::memcpy(keys.get(), keys_.get(), size_ * sizeof(int));
    std::memcpy(values.get(), values_.get(), size_ * sizeof(int));
  }
  keys_ = std::move(keys);
  values_ = std::move(values);
  capacity_ = capacity;
}

void ActionVectors::clear() {
  keys_.reset();
  values_.reset();
  size_ = capacity_ = 0;
  starts_ = {0};
  copies_ = {};
  first_rows_ = {};
  buckets_ = {};
}

void pack_vectors(ActionVectors& vectors) {
  vector_base.assign(size_t(vectors.size()), no_action_entry());
  int max_key = 0;
  for (int v = 0; v < vectors.size(); ++v)
    if (vectors[v].count > 0) max_key = std::max(max_key, vectors[v].last_key());
  Packer packer(max_key);
  // a copy is stored without entries: see note [shared rows]
  for (int v : packing_order(vectors, max_key)) vector_base[v] = packer.place(vectors[v]);
  for (ActionVectors::Copy copy : vectors.copies())
    vector_base[size_t(copy.row)] = vector_base[size_t(copy.first)];
  // The tables are filled once every base is known, at their final size: filled while
  // packing, they doubled with the search's capacity, the old and the new copy both held.
  fill_slot_tables(vectors, max_key);
  vectors.clear();
}
