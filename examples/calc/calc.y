/* A desk calculator in C: one expression per line, with variables a to z.
   Build:  pelko++ -d calc.y && cc -o calc calc.tab.c lexer.c
   It builds as C++ just as well (c++ -x c++ ...): a grammar without %name keeps the yacc
   interface. */
%{
#include <stdio.h>

int yylex(void);
void yyerror(const char *message);

static double variables[26];
%}

%union {
  double number;
  int variable;
}

%token <number> NUMBER
%token <variable> VARIABLE
%type <number> expression

%right '='
%left '+' '-'
%left '*' '/'
%right NEGATE

%%

session: /* empty */
       | session line
       ;

line: '\n'
    | expression '\n'  { printf("%g\n", $1); }
    | error '\n'       { yyerrok; }
    ;

expression: NUMBER
          | VARIABLE                         { $$ = variables[$1]; }
          | VARIABLE '=' expression          { $$ = variables[$1] = $3; }
          | expression '+' expression        { $$ = $1 + $3; }
          | expression '-' expression        { $$ = $1 - $3; }
          | expression '*' expression        { $$ = $1 * $3; }
          | expression '/' expression        { $$ = $1 / $3; }
          | '-' expression %prec NEGATE      { $$ = -$2; }
          | '(' expression ')'               { $$ = $2; }
          ;

%%

void yyerror(const char *message) {
  printf("error: %s\n", message);
}

int main(void) {
  return yyparse();
}
