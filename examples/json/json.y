/* A JSON reader as a C++ class whose values hold strings and vectors: it reads one JSON
   document from the standard input and prints it back with sorted keys and one value per
   line.
   Build:  pelko++ -o json.cc json.y && c++ -std=c++17 -o json json.cc */
%name JsonParser

%{
#include <algorithm>
#include <cstdio>
#include <iostream>
%}

%header{
#include <istream>
#include <string>
#include <vector>

// One JSON value; arrays and objects own their elements.
struct JsonValue {
  enum Kind { Null, Boolean, Number, String, Array, Object };
  Kind kind = Null;
  std::string text;               // a number's or string's text; true or false
  std::vector<JsonValue> items;   // the elements of an array, the values of an object
  std::vector<std::string> keys;  // the keys of an object, in the order of its values
};
%}

%define STYPE JsonValue
%define CONSTRUCTOR_PARAM std::istream &input
%define CONSTRUCTOR_INIT : in(input)
%define MEMBERS \
  public: \
    JsonValue document; \
    std::string error; \
  private: \
    std::istream &in; \
    int line = 1; \
    int scan();
%define LEX_BODY { return scan(); }
%define ERROR_BODY { error = "line " + std::to_string(line) + ": " + yymessage; }
%define ERROR_VERBOSE

%token STRING NUMBER LITERAL

%%

document: value  { document = std::move($1); } ;

value: STRING
     | NUMBER
     | LITERAL
     | '[' ']'           { $$.kind = JsonValue::Array; }
     | '[' elements ']'  { $$ = std::move($2); }
     | '{' '}'           { $$.kind = JsonValue::Object; }
     | '{' members '}'   { $$ = std::move($2); }
     ;

elements: value
            {
              $$.kind = JsonValue::Array;
              $$.items.push_back(std::move($1));
            }
        | elements ',' value
            {
              $$ = std::move($1);
              $$.items.push_back(std::move($3));
            }
        ;

members: STRING ':' value
           {
             $$.kind = JsonValue::Object;
             $$.keys.push_back(std::move($1.text));
             $$.items.push_back(std::move($3));
           }
       | members ',' STRING ':' value
           {
             $$ = std::move($1);
             $$.keys.push_back(std::move($3.text));
             $$.items.push_back(std::move($5));
           }
       ;

%%

// Strings (without escapes other than \" and \\), numbers, true, false, null and the
// punctuation characters; anything else is returned as itself and rejected by the parser.
int JsonParser::scan() {
  int c = in.get();
  while (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
    if (c == '\n') ++line;
    c = in.get();
  }
  if (c == EOF) return 0;
  yylval = JsonValue();
  if (c == '"') {
    yylval.kind = JsonValue::String;
    for (c = in.get(); c != '"' && c != EOF; c = in.get()) {
      if (c == '\\') c = in.get();
      yylval.text += static_cast<char>(c);
    }
    return STRING;
  }
  if (c == '-' || (c >= '0' && c <= '9')) {
    yylval.kind = JsonValue::Number;
    for (; c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E' || (c >= '0' && c <= '9');
         c = in.get())
      yylval.text += static_cast<char>(c);
    in.unget();
    return NUMBER;
  }
  if (c >= 'a' && c <= 'z') {
    for (; c >= 'a' && c <= 'z'; c = in.get()) yylval.text += static_cast<char>(c);
    in.unget();
    if (yylval.text == "null") return LITERAL;
    yylval.kind = JsonValue::Boolean;
    if (yylval.text == "true" || yylval.text == "false") return LITERAL;
    return '?';
  }
  return c;
}

namespace {

void print_string(const std::string &text) {
  std::cout << '"';
  for (char c : text) {
    if (c == '"' || c == '\\') std::cout << '\\';
    std::cout << c;
  }
  std::cout << '"';
}

void print(const JsonValue &value, const std::string &indent) {
  switch (value.kind) {
    case JsonValue::Null:
      std::cout << "null";
      break;
    case JsonValue::Boolean:
    case JsonValue::Number:
      std::cout << value.text;
      break;
    case JsonValue::String:
      print_string(value.text);
      break;
    case JsonValue::Array:
      std::cout << '[';
      for (size_t i = 0; i < value.items.size(); ++i) {
        std::cout << (i ? ",\n" : "\n") << indent << "  ";
        print(value.items[i], indent + "  ");
      }
      std::cout << (value.items.empty() ? "]" : "\n" + indent + "]");
      break;
    case JsonValue::Object: {
      std::vector<size_t> order(value.keys.size());
      for (size_t i = 0; i < order.size(); ++i) order[i] = i;
      std::sort(order.begin(), order.end(),
                [&](size_t a, size_t b) { return value.keys[a] < value.keys[b]; });
      std::cout << '{';
      for (size_t i = 0; i < order.size(); ++i) {
        std::cout << (i ? ",\n" : "\n") << indent << "  ";
        print_string(value.keys[order[i]]);
        std::cout << ": ";
        print(value.items[order[i]], indent + "  ");
      }
      std::cout << (order.empty() ? "}" : "\n" + indent + "}");
      break;
    }
  }
}

}  // namespace

int main() {
  JsonParser parser(std::cin);
  int status = parser.yyparse();
  if (status != 0) {
    std::cout << parser.error << '\n';
    return status;
  }
  print(parser.document, "");
  std::cout << '\n';
  return 0;
}
