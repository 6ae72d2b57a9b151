/* Settings of the form  name = expression ;  one parser of a program that has two: the
   expressions are handed to the parser of expr.y.
   Build:  pelko++ -d -o config.cc config.y */
%name Config

%header{
#include <cctype>
#include <string>
#include <utility>
#include <vector>
%}

%define STYPE std::string
%define MEMBERS \
  public: \
    std::vector<std::pair<std::string, std::string>> settings; \
    const char *text = ""; \
  private: \
    int last_token = 0; \
    int scan();
%define LEX_BODY { return last_token = scan(); }
%define ERROR_BODY { settings.emplace_back("error", yymessage); }

%token NAME EXPRESSION

%%

settings: /* empty */
        | settings NAME '=' EXPRESSION ';'  { settings.emplace_back($2, $4); }
        | settings error ';'                { yyerrok; }
        ;

%%

// A name, or after '=' everything up to the next ';' as one EXPRESSION token.
int Config::scan() {
  while (*text == ' ' || *text == '\n') ++text;
  if (*text == '\0') return 0;
  if (last_token == '=') {
    const char *end = text;
    while (*end != '\0' && *end != ';') ++end;
    yylval.assign(text, end);
    text = end;
    return EXPRESSION;
  }
  if (std::isalpha(static_cast<unsigned char>(*text))) {
    const char *end = text;
    while (std::isalnum(static_cast<unsigned char>(*end))) ++end;
    yylval.assign(text, end);
    text = end;
    return NAME;
  }
  return *text++;
}
