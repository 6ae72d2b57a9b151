%token A B
%left '+'
%define X 1 \
 2
%%
e : e '+' e { $$ = $1; }
  | A
  | B
  ;
%%
int x;
