#!/usr/bin/env bash
# make's built-in rule for .y files, with YACC='pelko++ -y' and no makefile, turns a grammar
# into a program through the installed pelko++.
# Usage: make_rule_test.sh PREFIX
set -euo pipefail
prefix=$1
fail() { echo "FAIL: $*" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cat > pairs.y <<'GRAMMAR'
/* Counts the balanced pairs of parentheses on its input line. */
%name pairs
%{
#include <stdio.h>
int yylex(void);
void yyerror(const char *message);
%}
%%
line: pairs '\n'      { printf("%d\n", $1); } ;
pairs: /* empty */    { $$ = 0; }
     | pairs '(' pairs ')'  { $$ = $1 + $3 + 1; }
     ;
%%
int yylex(void) { int c = getchar(); return c == EOF ? 0 : c; }
void yyerror(const char *message) { printf("%s\n", message); }
int main(void) { return yyparse(); }
GRAMMAR
PATH="$prefix/bin:$PATH" make YACC='pelko++ -y' pairs
[[ $(echo '(()())()' | ./pairs) == 4 ]] || fail "the program made by make counts wrong"
