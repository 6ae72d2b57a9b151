%union { int i; double d; }
%token <i> INT
%token <d> REAL
%type <i> s a
%%
s : a { $<d>$ = 1.0; } INT { $$ = $1 + $3; $<i>2; } REAL { $$ = $<i>0 + $-1; }
  | a = { @1; @-2; } a
  ;
a : INT { int x[2] = {1, 2}; $$ = x[0] /* } */ + '}' + "{"[0]; }
  | a ',' INT {
      { { $$ = $3; } }
    }
  |
  ;
%%
/* third section */
