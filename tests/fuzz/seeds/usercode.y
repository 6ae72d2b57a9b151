%token T
%%
s : T ;
%%
/* %header{ in a comment is text */
const char *a = "%header{";
%header{
struct shared { int x; };
// "%}" in a comment
%}
int f(void) { return '\''; }
%header{ int g(void); %}
%hea
