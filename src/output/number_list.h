// The layout of every numeric table in the parser file: the table's header text holds
// element 0, then the further elements follow ten to a line, each "%6d" after a comma.
// Tables, token lists and actions hold hundreds of thousands of numbers, so numbers are
// formatted by hand rather than through printf, and text is put together in a block in
// memory that is written when full or done.
#pragma once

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

// Writes the decimal digits of value, with a minus sign when negative, so that they end
// just before end; returns where they begin. 20 characters hold any long long.
inline char* format_decimal(char* end, long long value) {
  unsigned long long magnitude = value < 0 ? 0ull - static_cast<unsigned long long>(value)
                                           : static_cast<unsigned long long>(value);
  char* first = put_digits(end, magnitude);
  if (value < 0) *--first = '-';
  return first;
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

class NumberList {
 public:
  // The header, with element 0, has already been written to out.
  explicit NumberList(FILE* out) : block_(out) {}
  void add(int value);

 private:
  TextBlock block_;
  int on_line_ = 10;  // elements on the current line; the header line counts as full
};

inline void TextBlock::append_decimal(long long value) {
  char digits[24];
  char* const end = digits + sizeof digits;
  const char* first = number_text::format_decimal(end, value);
  append(std::string_view(first, size_t(end - first)));
}

// Inlined into each table's loop: the call cost a fifth of a number's time.
[[gnu::always_inline]] inline void NumberList::add(int value) {
  // ",\n", then a field of six columns or a sign with ten digits
  char* const start = block_.room(16);
  char* p = start;
  *p++ = ',';
  if (on_line_ > 9) {
    *p++ = '\n';
    on_line_ = 1;
  } else {
    ++on_line_;
  }
  const unsigned magnitude = value < 0 ? 0u - unsigned(value) : unsigned(value);
  if (value >= 0 ? magnitude < 1000000 : magnitude < 100000) {
    // the field's blanks in one store; the digits overwrite its end
    std::memcpy(p, "        ", 8);
    char* first = number_text::put_digits(p + 6, magnitude);
    if (value < 0) first[-1] = '-';
    block_.end_at(p + 6);
  } else {
    char digits[12];
    char* const end = digits + sizeof digits;
    char* first = number_text::put_digits(end, magnitude);
    if (value < 0) *--first = '-';
    std::memcpy(p, first, size_t(end - first));
    block_.end_at(p + (end - first));
  }
}

// Writes element(k) for k = first .. end-1 as the elements of a list that is complete
// when this returns.
template <typename Element>
void write_number_list(FILE* out, int first, int end, Element element) {
  NumberList list(out);
  for (int k = first; k < end; ++k) list.add(element(k));
}
// The C element type of a table whose values lie between low and high: short where every
// value fits, int otherwise. Only LARGE_TABLES grammars hold values that need int, and a
// grammar file of more than 32767 lines in its yyrline.
const char* table_type(int low, int high);
// The same for the values from begin up to, not including, end.
const char* table_type(const int* begin, const int* end);

// Writes the value in decimal, as "%lld" does.
void write_decimal(FILE* out, long long value);
// Appends the value in decimal, as "%lld" writes it.
void append_decimal(std::string& text, long long value);
