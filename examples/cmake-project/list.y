/* A list of numbers separated by commas, read by a C parser: sum_list() adds them up. */
%name list

%{
#include <stdio.h>

int yylex(void);
void yyerror(const char *message);

static long total;
%}

%header{
/* The text the lexer reads; set by sum_list. */
extern const char *list_input;
/* Adds up the numbers of text into *sum; 0 on success. */
int sum_list(const char *text, long *sum);
%}

%union { long number; }
%token <number> NUMBER

%%

list: NUMBER           { total = $1; }
    | list ',' NUMBER  { total += $3; }
    ;

%%

void yyerror(const char *message) { fprintf(stderr, "list: %s\n", message); }

int sum_list(const char *text, long *sum) {
  list_input = text;
  int status = yyparse();
  *sum = total;
  return status;
}
