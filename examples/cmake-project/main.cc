// Sums a list with the C parser and evaluates an expression with the C++ one.
#include <cstdio>

#include "calc.h"

extern "C" int sum_list(const char* text, long* sum);

int main() {
  long sum = 0;
  if (sum_list("1, 2, 3, 4", &sum) != 0) return 1;
  Calc calc("(1 + 2) * 7 - 1");
  if (calc.yyparse() != 0) return 1;
  std::printf("sum %ld, expression %ld\n", sum, calc.result);
  return 0;
}
