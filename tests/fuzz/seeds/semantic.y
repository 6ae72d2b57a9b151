%semantic_parser
%token X Y
%%
s : X %guard { if ($1) yyerror = 1; } { $$ = $1; }
  | Y %guard $1 > 0 ;
  | s X %guard @1; ={ $$ = 2; }
  ;
%%
