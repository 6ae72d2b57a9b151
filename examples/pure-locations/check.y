/* A reentrant (pure) C parser that tracks locations: it runs assignments and print
   statements, reports errors with their line and column, and goes on after each bad
   statement.
   Build:  pelko++ check.y && cc -o check check.tab.c */
%{
#include <stdio.h>
#include <string.h>

/* Where the lexer is: the parser itself keeps no global state. */
static int line = 1;
static int column = 1;
static int last_line, last_column;
static int values[26];
static int defined[26];
%}

%pure_parser

%union {
  int number;
  int variable;
}

%token <number> NUMBER
%token <variable> VARIABLE
%token PRINT
%type <number> expression

%left '+' '-'
%left '*'

%%

program: /* empty */
       | program statement
       ;

statement: VARIABLE '=' expression ';'  { values[$1] = $3; defined[$1] = 1; }
         | PRINT expression ';'         { printf("%d\n", $2); }
         | error ';'                    { yyerrok; }
         ;

expression: NUMBER
          | VARIABLE
              {
                if (!defined[$1])
                  printf("%d:%d: %c is not set\n", @1.first_line, @1.first_column, 'a' + $1);
                $$ = values[$1];
              }
          | expression '+' expression  { $$ = $1 + $3; }
          | expression '-' expression  { $$ = $1 - $3; }
          | expression '*' expression  { $$ = $1 * $3; }
          | '(' expression ')'
              {
                $$ = $2;
                if (@3.first_line != @1.first_line)
                  printf("%d:%d-%d:%d: parentheses over several lines\n", @1.first_line,
                         @1.first_column, @3.last_line, @3.last_column);
              }
          ;

%%

/* The next token, its value and where it starts and ends (columns count from 1; the end
   column is the token's last character). */
int yylex(YYSTYPE *value, YYLTYPE *location) {
  char word[8];
  int length = 0;
  int token;
  int c = getchar();
  for (;; c = getchar()) {
    if (c == '\n') {
      line++;
      column = 1;
    } else if (c == ' ' || c == '\t') {
      column++;
    } else {
      break;
    }
  }
  location->first_line = location->last_line = last_line = line;
  location->first_column = last_column = column;
  if (c >= '0' && c <= '9') {
    value->number = 0;
    for (; c >= '0' && c <= '9'; c = getchar(), length++)
      value->number = 10 * value->number + c - '0';
    ungetc(c, stdin);
    token = NUMBER;
  } else if (c >= 'a' && c <= 'z') {
    for (; c >= 'a' && c <= 'z'; c = getchar(), length++)
      if (length < 8)
        word[length] = (char) c;
    ungetc(c, stdin);
    value->variable = word[0] - 'a';
    if (length == 1)
      token = VARIABLE;
    else if (length == 5 && memcmp(word, "print", 5) == 0)
      token = PRINT;
    else
      token = -1; /* no such word: a token number that the grammar does not know */
  } else {
    length = c == EOF ? 0 : 1;
    token = c == EOF ? 0 : c;
  }
  column += length;
  location->last_column = column - 1;
  return token;
}

void yyerror(const char *message) {
  printf("%d:%d: %s\n", last_line, last_column, message);
}

int main(void) {
  int status = yyparse();
  printf("exit %d\n", status);
  return 0;
}
