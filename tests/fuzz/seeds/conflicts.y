%token IF ELSE X
%nonassoc '<' '>'
%left '+'
%expect 1
%%
stmt : IF cond stmt
     | IF cond stmt ELSE stmt
     | X
     | error ';'
     ;
cond : cond '<' cond | cond '>' cond | cond '+' cond | X | y ;
y : X ;
%%
