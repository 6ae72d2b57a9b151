/* The calculator's lexer: numbers, single-letter variables, and every other character as
   a token of its own.  The token numbers and yylval come from the generated header. */
#include <ctype.h>
#include <stdio.h>

#include "calc.tab.h"

int yylex(void) {
  int c;
  do c = getchar();
  while (c == ' ' || c == '\t');
  if (c == EOF) return 0;
  if (isdigit(c) || c == '.') {
    ungetc(c, stdin);
    if (scanf("%lf", &yylval.number) != 1) return 0;
    return NUMBER;
  }
  if (islower(c)) {
    yylval.variable = c - 'a';
    return VARIABLE;
  }
  return c;
}
