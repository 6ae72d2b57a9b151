// Two generated parsers in one program: Config splits the input into settings, Expr
// evaluates each setting's expression.
#include <iostream>
#include <iterator>
#include <string>

#include "config.h"
#include "expr.h"

int main() {
  std::string input((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
  Config config;
  config.text = input.c_str();
  int status = config.yyparse();
  for (const auto& [name, expression] : config.settings) {
    if (name == "error") {
      std::cout << "settings: " << expression << '\n';
      continue;
    }
    Expr expr;
    expr.text = expression.c_str();
    if (expr.yyparse() == 0)
      std::cout << name << " = " << expr.result << '\n';
    else
      std::cout << name << ": " << expr.error << '\n';
  }
  return status;
}
