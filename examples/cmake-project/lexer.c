/* The list parser's lexer: numbers, and every other character but blanks as itself. The
   token numbers and yylval come from the generated header. */
#include <ctype.h>
#include <stdlib.h>

#include "list.tab.h"

const char* list_input;

int yylex(void) {
  while (*list_input == ' ') list_input++;
  if (*list_input == '\0') return 0;
  if (isdigit((unsigned char)*list_input)) {
    char* end;
    yylval.number = strtol(list_input, &end, 10);
    list_input = end;
    return NUMBER;
  }
  return *list_input++;
}
