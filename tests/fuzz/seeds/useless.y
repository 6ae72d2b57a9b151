%token a b c
%%
s : a t | b ;
t : t c ;
u : a ;
w : ;
%%
