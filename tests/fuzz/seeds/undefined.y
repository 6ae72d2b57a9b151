%token A
%%
s : A q | r ;
r : A ;
