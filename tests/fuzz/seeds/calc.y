/* A desk calculator: precedence, typed values, locations and error recovery. */
%{
#include <stdio.h>
int yylex(void);
%}
%name calc
%union { int ival; char *name; }
%token <ival> NUM
%token <name> ID
%type <ival> expr stmt
%left '+' '-'
%left '*' '/'
%right UMINUS
%start list
%%
list: /* empty */
    | list stmt '\n'   { printf("%d\n", $2); }
    | list error '\n'  { yyerrok; }
    ;
stmt: expr
    | ID '=' expr      { $$ = $3; }
    ;
expr: expr '+' expr    { $$ = $1 + $3; }
    | expr '-' expr    { $$ = $1 - $3; }
    | expr '*' expr    { $$ = $1 * $3; }
    | expr '/' expr    { if ($3 == 0) { $$ = 0; } else $$ = $1 / $3; }
    | '-' expr %prec UMINUS { $$ = -$2; }
    | '(' expr ')'     { $$ = $2; (void)@1; }
    | NUM
    ;
%%
int yylex(void) { return getchar(); }
