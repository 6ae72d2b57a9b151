// The layout of every numeric table in the parser file: the table's header text holds
// element 0, then the further elements follow ten to a line, each "%6d" after a comma.
// Tables, token lists and actions hold hundreds of thousands of numbers, so numbers are
// formatted by hand rather than through printf, and a list holds its text until it has a
// block to write or ends.
#pragma once

#include <cstdio>
#include <string>

class NumberList {
 public:
  // The header, with element 0, has already been written to out.
  explicit NumberList(FILE* out) : out_(out) {}
  // Writes the elements still held.
  ~NumberList() { flush(); }
  NumberList(const NumberList&) = delete;
  NumberList& operator=(const NumberList&) = delete;
  void add(int value);

 private:
  void flush();

  FILE* out_;
  int on_line_ = 10;  // elements on the current line; the header line counts as full
  int held_ = 0;      // bytes in text_ not yet written
  char text_[4096];
};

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
