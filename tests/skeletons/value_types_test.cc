// Every kind of value type works in a parser compiled as C++, with g++ and clang++ and
// each standard: plain data, a %union, values that own memory, move-only values and values
// that can be neither copied nor assigned, in parser classes and in the C interface.  One
// program per compiler holds a parser for each type; every parser parses the same input,
// with an error to recover from and nesting deep enough to make its stacks grow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skeletons/build.h"

namespace {

struct ValueType {
  std::string name;          // parser name, and run_<name> in the program
  std::string declarations;  // the value type and the typed token and nonterminal
  std::string definitions;   // C++ text for the header block, before the macros below
  std::string lex_set;       // LEX_SET(n): store the number n in yylval
  std::string get;           // GET(v): the number in a value
  std::string set;           // SET(v, n): store the number n in a value
  std::string take;          // TAKE(to, from): move what a value holds into another
  bool c_interface;          // yyparse and friends, renamed by -p
};

const std::vector<ValueType> kTypes = {
    {"Int", "%define STYPE int\n%token NUM", "", "yylval = n", "(v)", "(v) = (n)", "(to) = (from)",
     false},
    {"Union", "%union { int number; const char *text; }\n%token <number> NUM\n%type <number> sum",
     "", "yylval.number = n", "(v)", "(v) = (n)", "(to) = (from)", false},
    {"String", "%define STYPE std::string\n%token NUM", "", "yylval = std::to_string(n)",
     "std::stoi(v)", "(v) = std::to_string(n)", "(to) = std::move(from)", false},
    {"Bag", "%define STYPE BagValue\n%token NUM",
     "struct BagValue { std::vector<int> items; std::shared_ptr<int> shared; };",
     "yylval.items.assign(1, n); yylval.shared = std::make_shared<int>(n)", "(*(v).shared)",
     "((v).items.push_back(n), (v).shared = std::make_shared<int>(n))", "(to) = std::move(from)",
     false},
    {"Unique", "%define STYPE std::unique_ptr<int>\n%token NUM", "", "yylval.reset(new int(n))",
     "(*(v))", "(*(v) = (n))", "(to) = std::move(from)", false},
    // A user-declared move constructor deletes the copies and suppresses the assignments.
    {"OnlyMove", "%define STYPE OnlyMoveValue\n%token NUM",
     "struct OnlyMoveValue {\n"
     "  std::unique_ptr<int> p;\n"
     "  OnlyMoveValue() {}\n"
     "  OnlyMoveValue(OnlyMoveValue &&other) : p(std::move(other.p)) {}\n"
     "};",
     "yylval.p.reset(new int(n))", "(*(v).p)", "(*(v).p = (n))", "(to).p = std::move((from).p)",
     false},
    {"CString", "%define STYPE std::string\n%token NUM", "", "yylval = std::to_string(n)",
     "std::stoi(v)", "(v) = std::to_string(n)", "(to) = std::move(from)", true},
};

// NAMING, DECLARATIONS, DEFINITIONS, INTERFACE, USER and NAME are replaced for each type.
const char* const kGrammar = R"grammar(NAMING
DECLARATIONS
%header{
#include <memory>
#include <string>
#include <vector>
DEFINITIONS
%}
%{
#include <cstdio>
%}
INTERFACE
%%
list: /* empty */ | list item ;
item: sum ';'         { out += std::to_string(GET($1)) + " "; }
    | error ';'       { out += "[recovered] "; yyerrok; }
    ;
sum: NUM
   | sum '+' NUM      { SET($3, GET($1) + GET($3)); TAKE($$, $3); }
   | '(' sum ')'      { TAKE($$, $2); }
   ;
%%
USER
)grammar";

const char* const kLexer =
    "{ while (*text == ' ') text++;"
    " if (*text >= '0' && *text <= '9') { int n = *text++ - '0'; LEX_SET(n); return NUM; }"
    " return *text ? *text++ : 0; }";

const char* const kClassInterface = R"(%define MEMBERS const char *text = ""; std::string out;
%define LEX_BODY LEXER
%define ERROR_BODY { out += "[" + std::string(yymessage) + "] "; })";

const char* const kClassUser = R"(int run_NAME(const char *input, std::string *result) {
  NAME parser;
  parser.text = input;
  int status = parser.yyparse();
  *result = parser.out;
  return status;
})";

const char* const kCInterface = R"(%{
static const char *text;
static std::string out;
%})";

const char* const kCUser = R"(int yylex(void) LEXER
void yyerror(const char *message) { out += "[" + std::string(message) + "] "; }
int run_NAME(const char *input, std::string *result) {
  text = input;
  out.clear();
  int status = yyparse();
  *result = out;
  return status;
})";

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

std::string grammar_for(const ValueType& type) {
  std::string macros = "#define LEX_SET(n) " + type.lex_set + "\n#define GET(v) " + type.get +
                       "\n#define SET(v, n) " + type.set + "\n#define TAKE(to, from) " + type.take;
  std::string text = replaced(kGrammar, "DEFINITIONS", type.definitions + "\n" + macros);
  text = replaced(text, "NAMING", type.c_interface ? "" : "%name NAME");
  text = replaced(text, "DECLARATIONS", type.declarations);
  text = replaced(text, "INTERFACE", type.c_interface ? kCInterface : kClassInterface);
  text = replaced(text, "USER", type.c_interface ? kCUser : kClassUser);
  text = replaced(text, "LEXER", kLexer);
  return replaced(text, "NAME", type.name);
}

std::string main_program() {
  std::string text = "#include <cstdio>\n#include <string>\n";
  for (const ValueType& type : kTypes)
    text += "int run_" + type.name + "(const char *input, std::string *result);\n";
  text += "int main() {\n  std::string input = \"1+2; 3+4+5; 7 7; (((8))); 9;\";\n";
  text += "  input += std::string(300, '(') + \"1+2\" + std::string(300, ')') + \";\";\n";
  text += "  std::string out;\n  int status;\n";
  for (const ValueType& type : kTypes)
    text += "  status = run_" + type.name + "(input.c_str(), &out);\n  std::printf(\"" + type.name +
            ": %d %s\\n\", status, out.c_str());\n";
  return text + "}\n";
}

struct Compiler {
  std::string name;
  std::vector<std::string> words;
};

void PrintTo(const Compiler& row, std::ostream* out) {
  *out << row.name;
}

class ValueTypes : public testing::TestWithParam<Compiler> {};

TEST_P(ValueTypes, EveryKindOfValue) {
  Sandbox box;
  std::vector<std::string> compile = GetParam().words;
  compile.insert(compile.end(), {"-o", "program", "main.cc"});
  box.write("main.cc", main_program());
  std::string expected;
  for (const ValueType& type : kTypes) {
    box.write(type.name + ".y", grammar_for(type));
    std::vector<std::string> args = {"-o", type.name + ".cc", type.name + ".y"};
    if (type.c_interface) args.insert(args.begin(), {"-p", "c_string_"});
    RunResult run = generate(box, args);
    ASSERT_EQ(run.status, 0) << run.err;
    compile.push_back(type.name + ".cc");
    expected += type.name + ": 0 3 12 [syntax error] [recovered] 8 9 3 \n";
  }
  ASSERT_TRUE(builds(box, {}, compile));
  RunResult run = box.run({"./program"});
  EXPECT_EQ(run.out, expected);
  EXPECT_EQ(run.status, 0);
}

std::vector<std::string> strict(const char* compiler, const char* standard) {
  return {compiler, standard, "-Wall", "-Wextra", "-pedantic", "-Wshadow", "-Wconversion"};
}

INSTANTIATE_TEST_SUITE_P(All, ValueTypes,
                         testing::Values(Compiler{"Gxx11", strict("g++", "-std=c++11")},
                                         Compiler{"Gxx17", strict("g++", "-std=c++17")},
                                         Compiler{"Gxx20", strict("g++", "-std=c++20")},
                                         Compiler{"Clangxx11", strict("clang++", "-std=c++11")},
                                         Compiler{"Clangxx17", strict("clang++", "-std=c++17")},
                                         Compiler{"Clangxx20", strict("clang++", "-std=c++20")}),
                         [](const testing::TestParamInfo<Compiler>& info) {
                           return info.param.name;
                         });

}  // namespace
