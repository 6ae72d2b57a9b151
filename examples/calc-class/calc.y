/* The desk calculator as a C++ class: the lexer is a member function, the streams and
   the variables are members, values hold a number or a name.
   Build:  pelko++ -o calc.cc calc.y && c++ -o calc calc.cc */
%name Calculator

%{
#include <cctype>
%}

%header{
#include <iostream>
#include <map>
#include <string>

// A token's or an expression's value.
struct CalcValue {
  double number = 0;
  std::string name;
};
%}

%define STYPE CalcValue
%define CONSTRUCTOR_PARAM std::istream &input, std::ostream &output
%define CONSTRUCTOR_INIT : in(input), out(output)
%define MEMBERS \
  private: \
    std::istream &in; \
    std::ostream &out; \
    std::map<std::string, double> variables; \
    int next_token();
%define LEX_BODY { return next_token(); }
%define ERROR_BODY { out << "error: " << yymessage << '\n'; }

%token <number> NUMBER
%token <name> NAME
%type <number> expression
%right '='
%left '+' '-'
%left '*' '/'
%right NEGATE

%%

session: /* empty */
       | session line
       ;

line: '\n'
    | expression '\n'  { out << $1 << '\n'; }
    | error '\n'       { yyerrok; }
    ;

expression: NUMBER
          | NAME                             { $$ = variables[$1]; }
          | NAME '=' expression              { $$ = variables[$1] = $3; }
          | expression '+' expression        { $$ = $1 + $3; }
          | expression '-' expression        { $$ = $1 - $3; }
          | expression '*' expression        { $$ = $1 * $3; }
          | expression '/' expression        { $$ = $1 / $3; }
          | '-' expression %prec NEGATE      { $$ = -$2; }
          | '(' expression ')'               { $$ = $2; }
          ;

%%

// Numbers, names and single characters.
int Calculator::next_token() {
  int c = in.get();
  while (c == ' ' || c == '\t') c = in.get();
  if (c == EOF) return 0;
  if (std::isdigit(c) || c == '.') {
    in.unget();
    in >> yylval.number;
    return NUMBER;
  }
  if (std::isalpha(c)) {
    yylval.name.assign(1, static_cast<char>(c));
    while (std::isalnum(in.peek())) yylval.name += static_cast<char>(in.get());
    return NAME;
  }
  return c;
}

int main() {
  Calculator calculator(std::cin, std::cout);
  return calculator.yyparse();
}
