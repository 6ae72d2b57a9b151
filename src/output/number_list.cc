#include "output/number_list.h"

void NumberList::add(int value) {
  putc(',', out_);
  if (on_line_ > 9) {
    putc('\n', out_);
    on_line_ = 1;
  } else {
    ++on_line_;
  }
  fprintf(out_, "%6d", value);
}
