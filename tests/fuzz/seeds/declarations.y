// Every declaration of the first section.
%{
/* a "%}" in a comment and '%}' in a literal do not end the block */
static const char *s = "%}";
%}
%name decl
%define LEX_BODY {return next();}
%define MEMBERS int depth; \
  int width;
%define ERROR_BODY
%header{
#include <string>
%}
%pure_parser
%expect 2
%token A 300 B, C
%token <s> D
%term E 301
%0 F
%nterm n m
%type <s> n
%< L1
%> R1 R2
%2 N1
%binary N2
%left <v> L2 400
%right ';'
%nonassoc '\n' '\t' '\\' '\'' '\x41' '\0' '\377'
%start n
%%
n : A m B { $$ = $<s>1; }
  | C D E F ;
m : L1 R1 R2 N1 N2 L2 ';' '\n' '\t' '\\' '\'' 'A' '\0' '\377'
  | /* empty */ ;
%%
