// An expression evaluator as a C++ class that reads a string.
%name Calc

%header{
#include <string>
%}

%define STYPE long
%define CONSTRUCTOR_PARAM const std::string &text
%define CONSTRUCTOR_INIT : input(text)
%define MEMBERS \
  public: \
    long result = 0; \
  private: \
    std::string input; \
    std::string::size_type next = 0; \
    int next_token();
%define LEX_BODY { return next_token(); }
%define ERROR_BODY { }

%token NUMBER
%left '+' '-'
%left '*'

%%

input: expression  { result = $1; } ;

expression: NUMBER
          | expression '+' expression  { $$ = $1 + $3; }
          | expression '-' expression  { $$ = $1 - $3; }
          | expression '*' expression  { $$ = $1 * $3; }
          | '(' expression ')'         { $$ = $2; }
          ;

%%

int Calc::next_token() {
  while (next < input.size() && input[next] == ' ') next++;
  if (next == input.size()) return 0;
  if (input[next] >= '0' && input[next] <= '9') {
    yylval = 0;
    while (next < input.size() && input[next] >= '0' && input[next] <= '9')
      yylval = yylval * 10 + (input[next++] - '0');
    return NUMBER;
  }
  return input[next++];
}
