%{
#include <stdio.h>
%}
%name calc
%union { int value; }
%define ERROR_VERBOSE
%header{ int calc_helper(void); %}
%token <value> NUM
%type <value> expr
%left '+'
%left '*'
%%
expr: expr '+' expr { $$ = $1 + $3; }
    | expr '*' expr { $$ = $1 * $3; (void)@2; }
    | NUM
    ;
%%
%header{ extern int calc_extra; %}
int calc_helper(void) { return 0; }
