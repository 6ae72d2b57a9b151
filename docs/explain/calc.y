%name calc
%token NUM IF THEN ELSE
%left '+'
%%
stmt: IF expr THEN stmt
    | IF expr THEN stmt ELSE stmt
    | expr ';'
    ;
expr: expr '+' expr
    | expr '*' expr
    | NUM
    ;
