%%
s : a b c ;
a : | a 'x' ;
b : c c | 'y' ;
c : ;
