// The C++ interface: parser classes with values that own memory, move-only values, the
// class hooks of %define, a header that declares the same class as the parser file, and
// the C functions and globals on request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skeletons/build.h"

namespace {

// Every WORD's value shares `tracker`; tracker.use_count() tells how many values are
// still alive.  Recovery and reductions must destroy the values they pop, and an action
// that throws leaves nothing behind.
const char* const kOwner = R"(%name Owner
%header{
#include <memory>
#include <string>
#include <vector>
struct OwnerValue {
  std::string text;
  std::vector<std::string> words;
  std::shared_ptr<int> shared;
};
%}
%{
#include <cstdio>
#include <stdexcept>
%}
%define STYPE OwnerValue
%define MEMBERS \
  public: \
    const char *text = ""; \
    std::shared_ptr<int> tracker = std::make_shared<int>(0); \
    std::string out;
%define LEX_BODY \
  { \
    while (*text == ' ') text++; \
    yylval = OwnerValue(); \
    if (*text == 'w') { yylval.text = std::string(30, *text++); yylval.shared = tracker; return WORD; } \
    return *text ? *text++ : 0; \
  }
%define ERROR_BODY { out += "["; out += yymessage; out += "]"; }
%token WORD
%%
list: /* empty */
    | list item             { $$ = std::move($1); $$.words.push_back($2.text.substr(0, 1)); }
    ;
item: WORD WORD ';'
    | WORD WORD '!'         { YYABORT; }
    | WORD WORD '.'         { YYACCEPT; }
    | WORD WORD '^'         { throw std::runtime_error("thrown"); }
    | error ';'             { out += "<" + std::to_string(tracker.use_count()) + ">"; yyerrok; }
    ;
%%
)";

// Values that can only be moved.
const char* const kUnique = R"(%name Unique
%header{
#include <memory>
#include <string>
%}
%define STYPE std::unique_ptr<std::string>
%define MEMBERS const char *text = ""; std::string result;
%define LEX_BODY \
  { \
    while (*text == ' ') text++; \
    if (*text >= 'a' && *text <= 'z') { yylval.reset(new std::string(1, *text++)); return LETTER; } \
    return *text ? *text++ : 0; \
  }
%define ERROR_BODY { result = yymessage; }
%token LETTER
%%
top: word               { result = *$1; } ;
word: LETTER
    | word LETTER       { *$1 += *$2; $$ = std::move($1); }
    | word '-' LETTER   { }
    ;
%%
)";

// One fresh parser is built per input, so each count starts from a new tracker. A thrown
// runtime_error is reported as status -1. yylval is reset before printing because the lexer leaves
// its last WORD value in that member, and that value shares tracker. After the reset, a use count
// of 1 means only tracker itself still holds the int. The Unique inputs print the parse status and
// whatever the actions or ERROR_BODY left in result.
const char* const kOwnersMain = R"(#include <cstdio>
#include <stdexcept>
#include "owner.h"
#include "unique.h"
int main() {
  const char *owner_inputs[] = {"w w ; w w ;", "w w ; w w z z ; w w ;", "w w ; w w !", "w w . w", "w ;",
                                "w w ; w w ^"};
  for (const char *input : owner_inputs) {
    Owner parser;
    parser.text = input;
    int status;
    try {
      status = parser.yyparse();
    } catch (const std::runtime_error &) {
      status = -1;
    }
    parser.yylval = OwnerValue();
    std::printf("%d %s %ld\n", status, parser.out.c_str(), parser.tracker.use_count());
  }
  const char *unique_inputs[] = {"abc", "ab-c", "ab--c"};
  for (const char *input : unique_inputs) {
    Unique parser;
    parser.text = input;
    int status = parser.yyparse();
    std::printf("%d %s\n", status, parser.result.c_str());
  }
}
)";

// Both grammars go into one program. -d writes owner.h and unique.h, which main.cc includes. Under
// the sanitizers, a leak, double free or bad read of a popped or moved value prints on standard
// error, which the empty-err check catches.
TEST(CxxInterface, ValuesAreMovedAndReleased) {
  Sandbox box;
  box.write("owner.y", kOwner);
  box.write("unique.y", kUnique);
  box.write("main.cc", kOwnersMain);
  for (const char* grammar : {"owner", "unique"}) {
    RunResult run =
        generate(box, {"-d", "-o", std::string(grammar) + ".cc", std::string(grammar) + ".y"});
    ASSERT_EQ(run.status, 0) << run.err;
  }
  ASSERT_TRUE(
      builds(box, {},
             kCxx + kSanitize +
                 std::vector<std::string>{"-o", "program", "main.cc", "owner.cc", "unique.cc"}));
  RunResult run = box.run({"./program"});
  // Each Owner line gives status, out and use count. In "w w ; w w z z ; w w ;" the 'z' is
  // unexpected, so recovery pops the pending WORD values and discards tokens up to ';'. The error
  // action then sees a count of 1, so every popped value is already destroyed. "w w ; w w !"
  // aborts with 1 and "w w ; w w ^" throws and gives -1, and both still end at 1. For Unique,
  // "ab-c" prints ab because the empty action still hands word's value on. "ab--c" fails, and
  // result holds the message.
  EXPECT_EQ(run.out,
            "0  1\n"
            "0 [syntax error]<1> 1\n"
            "1  1\n"
            "0  1\n"
            "0 [syntax error]<1> 1\n"
            "-1  1\n"
            "0 abc\n"
            "0 ab\n"
            "1 syntax error\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
}

// The class hooks: a renamed class with a base class, constructor parameters and code,
// parameters of yyparse, constant token members, and lexer and error functions left
// pure virtual for a derived class.
const char* const kHooks = R"(%name hooks
%header{
#include <string>
struct Base {
  virtual ~Base() {}
  virtual std::string who() const { return "base"; }
};
%}
%{
#include <cstdio>
%}
%define CLASS Hooked
%define INHERIT : public Base
%define CONSTRUCTOR_PARAM const char *input, int start
%define CONSTRUCTOR_INIT : text(input)
%define CONSTRUCTOR_CODE total = start;
%define PARSE_PARAM int factor, std::string *log
%define MEMBERS \
  public: \
    const char *text; \
    int total;
%define USE_CONST_TOKEN 1
%define ERROR_VERBOSE
%define STYPE int
%token NUM 300
%%
sum: /* empty */ | sum NUM  { total += factor * $2; *log += who(); } ;
%%
class Derived : public Hooked {
 public:
  Derived(const char *input) : Hooked(input, 1000) {}
  std::string who() const override { return "+"; }
  int yylex() override {
    while (*text == ' ') text++;
    if (*text >= '0' && *text <= '9') { yylval = *text++ - '0'; return NUM; }
    return *text ? *text++ : 0;
  }
  void yyerror(const char *message) override { std::printf("%s\n", message); }
};
int main() {
  const char *inputs[] = {"1 2 3", "4 x"};
  for (const char *input : inputs) {
    Derived parser(input);
    std::string log;
    int status = parser.yyparse(10, &log);
    std::printf("%d %d %s %d\n", status, parser.total, log.c_str(), Hooked::NUM);
  }
}
)";

// With start 1000 and factor 10, "1 2 3" gives 1000 + 10 * (1 + 2 + 3) = 1060 and one "+" per NUM,
// since who() dispatches to Derived. In "4 x" the 'x' is an invalid token. The verbose message is
// printed from inside yyparse, before the result line, which shows status 1 after one addition.
// Hooked::NUM is the constant token member holding the declared 300.
TEST(CxxInterface, ClassHooks) {
  Sandbox box;
  box.write("hooks.y", kHooks);
  ASSERT_TRUE(builds(box, {"-o", "hooks.cc", "hooks.y"},
                     kCxx + kSanitize + std::vector<std::string>{"-o", "hooks", "hooks.cc"}));
  RunResult run = box.run({"./hooks"});
  EXPECT_EQ(run.out,
            "0 1060 +++ 300\n"
            "syntax error, unexpected invalid token, expecting end of input or NUM\n"
            "1 1040 + 300\n");
  EXPECT_EQ(run.err, "");
}

// A grammar whose actions use locations, generated with -t: the parser file and the
// header see different macros, but every translation unit must see the same class.
const char* const kLayout = R"(%name Layout
%header{
#include <cstddef>
#include <string>
%}
%define STYPE std::string
%define MEMBERS int marker = 7;
%define LEX_BODY { return 0; }
%define ERROR_BODY { }
%%
s: /* empty */ { $$ = "x"; } | s 'a' { yylloc = @2; } ;
%%
std::size_t layout_in_parser_file(Layout &p) {
  const char *base = reinterpret_cast<const char *>(&p);
  return sizeof p ^ (reinterpret_cast<const char *>(&p.yylloc) - base) << 8 ^
         (reinterpret_cast<const char *>(&p.yydebug) - base) << 16 ^
         (reinterpret_cast<const char *>(&p.marker) - base) << 24;
}
)";

// Computes the same fingerprint as layout_in_parser_file, but from the class as layout.h declares
// it. The fingerprint is the size, xored with the offsets of yylloc, yydebug and marker shifted
// left by 8, 16 and 24 bits. A difference in size or in these offsets between the two translation
// units changes the value, and the program then prints different.
const char* const kLayoutMain = R"(#include "layout.h"
#include <cstdio>
std::size_t layout_in_parser_file(Layout &p);
int main() {
  Layout p;
  const char *base = reinterpret_cast<const char *>(&p);
  std::size_t here = sizeof p ^ (reinterpret_cast<const char *>(&p.yylloc) - base) << 8 ^
                     (reinterpret_cast<const char *>(&p.yydebug) - base) << 16 ^
                     (reinterpret_cast<const char *>(&p.marker) - base) << 24;
  std::printf("%s %d\n", here == layout_in_parser_file(p) ? "same" : "different", p.yyparse());
}
)";

// With -t the parser file sees the trace macros, while main.cc sees only the header that -d
// writes. "same 0" needs matching fingerprints and a successful parse: the lexer returns 0 at
// once, and s derives the empty input.
TEST(CxxInterface, HeaderDeclaresTheSameClass) {
  Sandbox box;
  box.write("layout.y", kLayout);
  box.write("main.cc", kLayoutMain);
  ASSERT_TRUE(builds(box, {"-d", "-t", "-o", "layout.cc", "layout.y"},
                     kCxx + std::vector<std::string>{"-o", "layout", "main.cc", "layout.cc"}));
  RunResult run = box.run({"./layout"});
  EXPECT_EQ(run.out, "same 0\n");
}

// A C++ program asks for the C functions and globals with %define C_API 1; a lexer in
// another C++ file gets them from the header.
const char* const kCApi = R"(%{
#include <cstdio>
#include <string>
%}
%define C_API 1
%union { int number; }
%token <number> NUM
%type <number> sum
%%
top: sum { std::printf("%s\n", std::to_string($1).c_str()); } ;
sum: NUM | sum '+' NUM { $$ = $1 + $3; } ;
%%
void yyerror(const char *message) { std::printf("%s\n", message); }
int main() { return yyparse(); }
)";

// Compiled as a C++ file of its own, this lexer gets NUM, the value type and the global yylval
// only through sum.h, which %define C_API 1 makes declare the C interface. Digits accumulate, so
// "1+2+39" lexes as 1, 2 and 39, and the program prints 42.
const char* const kCApiLexer = R"(#include "sum.h"
static const char *text = "1+2+39";
int yylex() {
  if (*text >= '0' && *text <= '9') {
    yylval.number = 0;
    while (*text >= '0' && *text <= '9') yylval.number = 10 * yylval.number + *text++ - '0';
    return NUM;
  }
  return *text ? *text++ : 0;
}
)";

// Both files build as C++ without the sanitizers. The parser's main returns yyparse's status,
// which must be 0.
TEST(CxxInterface, CFunctionsOnRequest) {
  Sandbox box;
  box.write("sum.y", kCApi);
  box.write("lexer.cc", kCApiLexer);
  ASSERT_TRUE(builds(box, {"-d", "-o", "sum.cc", "sum.y"},
                     kCxx + std::vector<std::string>{"-o", "sum", "sum.cc", "lexer.cc"}));
  RunResult run = box.run({"./sum"});
  EXPECT_EQ(run.out, "42\n");
  EXPECT_EQ(run.status, 0);
}

}  // namespace
