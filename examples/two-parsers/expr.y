/* Integer expressions with + - * / and parentheses; the other parser of the program.
   Build:  pelko++ -d -o expr.cc expr.y */
%name Expr

%header{
#include <string>
%}

%define STYPE long
%define MEMBERS \
  public: \
    const char *text = ""; \
    long result = 0; \
    std::string error; \
  private: \
    int next_token();
%define LEX_BODY { return next_token(); }
%define ERROR_BODY { error = yymessage; }
%define ERROR_VERBOSE

%token NUMBER
%left '+' '-'
%left '*' '/'

%%

input: expression  { result = $1; } ;

expression: NUMBER
          | expression '+' expression  { $$ = $1 + $3; }
          | expression '-' expression  { $$ = $1 - $3; }
          | expression '*' expression  { $$ = $1 * $3; }
          | expression '/' expression  { if ($3 == 0) { error = "division by zero"; YYABORT; }
                                         $$ = $1 / $3; }
          | '(' expression ')'         { $$ = $2; }
          ;

%%

int Expr::next_token() {
  while (*text == ' ') ++text;
  if (*text == '\0') return 0;
  if (*text >= '0' && *text <= '9') {
    yylval = 0;
    while (*text >= '0' && *text <= '9') yylval = 10 * yylval + (*text++ - '0');
    return NUMBER;
  }
  return *text++;
}
