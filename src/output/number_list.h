// The layout of every numeric table in the parser file: the table's header text holds
// element 0, then the further elements follow ten to a line, each "%6d" after a comma.
// Tables, token lists and actions hold hundreds of thousands of numbers, so numbers are
// formatted by hand rather than through printf, and text is put together in a block in
// memory that is written when full or done.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace number_text {

// "00" to "99", two characters each.
struct DigitPairs {
  char text[200];
  constexpr DigitPairs() : text() {
    for (int k = 0; k < 100; ++k) {
      text[2 * k] = char('0' + k / 10);
      text[2 * k + 1] = char('0' + k % 10);
    }
  }
};
inline constexpr DigitPairs kDigitPairs;

// The same with a blank for a leading zero: " 0" to " 9", then "10" to "99".
struct BlankedPairs {
  char text[200];
  constexpr BlankedPairs() : text() {
    for (int k = 0; k < 100; ++k) {
      text[2 * k] = k < 10 ? ' ' : char('0' + k / 10);
      text[2 * k + 1] = char('0' + k % 10);
    }
  }
};
inline constexpr BlankedPairs kBlankedPairs;

// Writes the decimal digits of magnitude so that they end just before end, two at a time;
// returns where they begin.
inline char* put_digits(char* end, unsigned long long magnitude) {
  while (magnitude >= 100) {
    end -= 2;
    std::memcpy(end, &kDigitPairs.text[2 * (magnitude % 100)], 2);
    magnitude /= 100;
  }
  if (magnitude >= 10) {
    end -= 2;
    std::memcpy(end, &kDigitPairs.text[2 * magnitude], 2);
  } else {
    *--end = char('0' + magnitude);
  }
  return end;
}

// Writes value, below 1000000, right-aligned in the six bytes at field, which hold blanks;
// returns where its digits begin. A field is two-digit pieces whose count is known from
// the value, which costs less than a digit loop.
inline char* put_field(char* field, unsigned value) {
  if (value >= 10000) {
    const unsigned high = value / 10000;
    const unsigned rest = value % 10000;
    std::memcpy(field, &kBlankedPairs.text[2 * high], 2);
    std::memcpy(field + 2, &kDigitPairs.text[2 * (rest / 100)], 2);
    std::memcpy(field + 4, &kDigitPairs.text[2 * (rest % 100)], 2);
    return field + (high < 10);
  }
  if (value >= 100) {
    const unsigned high = value / 100;
    std::memcpy(field + 2, &kBlankedPairs.text[2 * high], 2);
    std::memcpy(field + 4, &kDigitPairs.text[2 * (value % 100)], 2);
    return field + 2 + (high < 10);
  }
  std::memcpy(field + 4, &kBlankedPairs.text[2 * value], 2);
  return field + 4 + (value < 10);
}

// Writes the decimal digits of value, with a minus sign when negative, so that they end
// just before end; returns where they begin. 20 characters hold any long long.
inline char* format_decimal(char* end, long long value) {
  unsigned long long magnitude = value < 0 ? 0ull - static_cast<unsigned long long>(value)
                                           : static_cast<unsigned long long>(value);
  char* first = put_digits(end, magnitude);
  if (value < 0) *--first = '-';
  return first;
}

// Writes value, below 10000, in decimal at p without leading zeros; returns the end.
inline char* put_below_10000(char* p, unsigned value) {
  const unsigned high = value / 100;
  const unsigned low = value % 100;
  if (high >= 10) {
    std::memcpy(p, &kDigitPairs.text[2 * high], 2);
    p += 2;
  } else if (high > 0) {
    *p++ = char('0' + high);
  }
  if (high > 0 || low >= 10) {
    std::memcpy(p, &kDigitPairs.text[2 * low], 2);
    return p + 2;
  }
  *p = char('0' + low);
  return p + 1;
}

// Writes magnitude, 10000 or more, in decimal at p; returns the end, at most 20 bytes on.
char* put_large_decimal(char* p, unsigned long long magnitude);

// Writes value in decimal at p, as "%lld" does; returns the end, at most 20 bytes on. Most
// numbers of the report lie below 10000 and take their digits in pairs without a loop or
// a call.
inline char* put_decimal(char* p, long long value) {
  const unsigned long long magnitude = value < 0 ? 0ull - static_cast<unsigned long long>(value)
                                                 : static_cast<unsigned long long>(value);
  if (value < 0) *p++ = '-';
  if (magnitude < 10000) return put_below_10000(p, unsigned(magnitude));
  return put_large_decimal(p, magnitude);
}

// Copies the size bytes at from to to; returns the end of the copy. Text is put together
// from pieces of a few to a few dozen bytes, for which a call of memcpy with a variable
// size costs more than the copy: up to 32 bytes are moved as two overlapping fixed-size
// copies that never reach past either end.
inline char* copy_piece(char* to, const char* from, size_t size) {
  if (size >= 16) {
    if (size > 32) {
      std::memcpy(to, from, size);
    } else {
      std::memcpy(to, from, 16);
      std::memcpy(to + size - 16, from + size - 16, 16);
    }
  } else if (size >= 8) {
    std::memcpy(to, from, 8);
    std::memcpy(to + size - 8, from + size - 8, 8);
  } else if (size >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + size - 4, from + size - 4, 4);
  } else if (size > 0) {
    // 1 to 3 bytes: the first, the middle and the last
    to[0] = from[0];
    to[size / 2] = from[size / 2];
    to[size - 1] = from[size - 1];
  }
  return to + size;
}

}  // namespace number_text

// Text put together in memory and written to a stream a block at a time: a table or list
// is many small pieces, and a stream call per piece costs more than copying it.
class TextBlock {
 public:
  // The most bytes room() gives at once.
  static constexpr size_t kMaxRoom = 256;

  explicit TextBlock(FILE* out) : out_(out) {}
  // Writes the text still held.
  ~TextBlock() { flush(); }
  TextBlock(const TextBlock&) = delete;
  TextBlock& operator=(const TextBlock&) = delete;

  // Space for up to n more bytes (n at most kMaxRoom); end_at() then says where the bytes
  // put there end.
  char* room(size_t n) {
    if (n > sizeof text_ - held_) flush();
    return text_ + held_;
  }
  void end_at(const char* end) { held_ = size_t(end - text_); }

  void append(std::string_view text) {
    if (text.size() > sizeof text_ - held_) {
      flush();
      if (text.size() > sizeof text_) {
        fwrite_unlocked(text.data(), 1, text.size(), out_);
        return;
      }
    }
    held_ = size_t(number_text::copy_piece(text_ + held_, text.data(), text.size()) - text_);
  }
  void append(char c) {
    *room(1) = c;
    ++held_;
  }
  // The value in decimal, as "%lld" writes it.
  void append_decimal(long long value);
  void flush();

 private:
  FILE* out_;
  size_t held_ = 0;  // bytes of text_ not yet written
  char text_[16384];
};

namespace number_text {

// The values from kLow to kHigh as a list element after a comma: ",  ", the value as "%4d"
// writes it, and a blank, eight bytes each, lowest first. Most elements of the tables are
// such values, and looking their text up costs a fraction of forming it; a whole piece is
// one eight-byte move.
struct CommaElements {
  static constexpr int kLow = -999;
  static constexpr int kHigh = 9999;
  static constexpr size_t kColumns = 3;  // where the value's four columns begin in a piece
  char text[8 * (kHigh - kLow + 1)];
};
extern const CommaElements kCommaElements;

// Writes value as "%6d" does; returns its end. Up to 2 bytes past the end may be
// overwritten.
[[gnu::always_inline]] inline char* put_element(char* p, int value) {
  // unsigned, so that values far from the range do not overflow on the way
  const unsigned index = unsigned(value) - unsigned(kCommaElements.kLow);
  if (index <= unsigned(kCommaElements.kHigh - kCommaElements.kLow)) {
    std::memcpy(p, "  ", 2);
    std::memcpy(p + 2, &kCommaElements.text[8 * index + kCommaElements.kColumns], 4);
    return p + 6;
  }
  const unsigned magnitude = value < 0 ? 0u - unsigned(value) : unsigned(value);
  if (value >= 0 ? magnitude < 1000000 : magnitude < 100000) {
    // the field's blanks in one store; the digits overwrite their end
    std::memcpy(p, "        ", 8);
    char* first = put_field(p, magnitude);
    if (value < 0) first[-1] = '-';
    return p + 6;
  }
  char digits[12];
  char* const end = digits + sizeof digits;
  char* first = put_digits(end, magnitude);
  if (value < 0) *--first = '-';
  return copy_piece(p, first, size_t(end - first));
}

// Writes a comma and value as "%6d" does; returns its end. One byte past the end may be
// overwritten. Most elements of a list take this path: a value in the table goes out as
// its piece, in one eight-byte move.
[[gnu::always_inline]] inline char* put_comma_element(char* p, int value) {
  const unsigned index = unsigned(value) - unsigned(kCommaElements.kLow);
  if (index > unsigned(kCommaElements.kHigh - kCommaElements.kLow)) {
    *p = ',';
    return put_element(p + 1, value);
  }
  std::memcpy(p, &kCommaElements.text[8 * index], 8);
  return p + 7;
}

}  // namespace number_text

inline void TextBlock::append_decimal(long long value) {
  end_at(number_text::put_decimal(room(20), value));
}

// Writes element(k) for k = first .. end-1 as the elements of a list whose header, with
// element 0, has been written: the list is complete when this returns.
template <typename Element>
void write_number_list(FILE* out, int first, int end, Element element) {
  TextBlock block(out);
  // A line at a time, through a local cursor: ",\n" and ten elements of at most 12 bytes,
  // and the 2 bytes put_element may overwrite.
  static_assert(2 + 10 * 12 + 2 <= TextBlock::kMaxRoom);
  for (int line = first; line < end; line += 10) {
    const int line_end = std::min(end, line + 10);
    char* p = block.room(2 + 10 * 12 + 2);
    *p++ = ',';
    *p++ = '\n';
    p = number_text::put_element(p, element(line));
    for (int k = line + 1; k < line_end; ++k) p = number_text::put_comma_element(p, element(k));
    block.end_at(p);
  }
}
// The C element type of a table whose values lie between low and high: short where every
// value fits, int otherwise. Only LARGE_TABLES grammars hold values that need int, and a
// grammar file of more than 32767 lines in its yyrline.
const char* table_type(int low, int high);
// The same for the values from begin up to, not including, end.
const char* table_type(const int* begin, const int* end);
// Whether every value from begin up to, not including, end fits in a short.
bool fit_in_short(const int* begin, const int* end);

// Writes the value in decimal, as "%lld" does.
void write_decimal(FILE* out, long long value);
// Appends the value in decimal, as "%lld" writes it.
void append_decimal(std::string& text, long long value);
