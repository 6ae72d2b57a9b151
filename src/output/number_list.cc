#include "output/number_list.h"

// Tables run to hundreds of thousands of elements, so each is formatted by hand, as "%6d"
// would, and written in one piece.
void NumberList::add(int value) {
  char text[16];
  char* const end = text + sizeof text;
  char* p = end;
  unsigned magnitude = value < 0 ? 0u - unsigned(value) : unsigned(value);
  do {
    *--p = char('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) *--p = '-';
  while (end - p < 6) *--p = ' ';
  if (on_line_ > 9) {
    *--p = '\n';
    on_line_ = 1;
  } else {
    ++on_line_;
  }
  *--p = ',';
  fwrite_unlocked(p, 1, end - p, out_);
}
