// A parser past the 16-bit table size and goto limits, generated with %define LARGE_TABLES
// and compiled as C and as a C++ class under the sanitizers: it accepts sentences derived
// from its grammar and rejects corrupted ones at the first token that no sentence continues
// with, as an LR parser must.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "skeletons/build.h"
#include "support/limit_grammars.h"
#include "support/parsed_tables.h"

namespace {

// The expression part: n (O_i n)*, with 260 operator levels that fill more than 32767
// table slots. The statement part: T_i A_j, with 163 * 201 gotos. Tokens are given to the
// parser by their place in this list: O0 .. O259, 'n', T0 .. T162, A0 .. A199.
constexpr int kOperators = 260;
constexpr int kNumber = kOperators;
constexpr int kFirstT = kNumber + 1;
constexpr int kTs = 163;
constexpr int kFirstA = kFirstT + kTs;
constexpr int kAs = 200;
constexpr int kTokens = kFirstA + kAs;

std::string token_code(int index, const std::string& scope) {
  if (index < kOperators) return scope + "O" + std::to_string(index);
  if (index == kNumber) return "'n'";
  if (index < kFirstA) return scope + "T" + std::to_string(index - kFirstT);
  return scope + "A" + std::to_string(index - kFirstA);
}

// Each input line is one sentence of token places; the program prints "accept" or the
// number of tokens read when the error was found, the end of the input counting as one.
std::string grammar(bool cxx) {
  GrammarText expressions = operator_levels(kOperators);
  GrammarText statements = grammar_with_gotos(32764);
  std::string text =
      "%{\n#include <stdio.h>\n#include <stdlib.h>\n"
      "int next_token(void);\nvoid report_error(void);\n";
  if (!cxx) text += "int yylex(void);\nvoid yyerror(const char *message);\n";
  text += "%}\n%define LARGE_TABLES\n";
  if (cxx)
    text +=
        "%define LEX_BODY { return next_token(); }\n"
        "%define ERROR_BODY { report_error(); }\n";
  text += expressions.declarations + "\n" + statements.declarations + "\n%%\ntop: e | s ;\n" +
          expressions.rules + statements.rules + "%%\n";
  text += "static const int codes[] = {";
  for (int index = 0; index < kTokens; ++index)
    text += (index ? "," : "") + token_code(index, cxx ? "parse::" : "");
  text += R"(};
static int sentence[64], length, read_so_far;
int next_token(void) {
  return read_so_far < length ? codes[sentence[read_so_far++]] : (read_so_far++, 0);
}
void report_error(void) { printf("error at %d\n", read_so_far); }
)";
  if (!cxx) text += "void yyerror(const char *message) { (void) message; report_error(); }\n";
  text += "int yylex(void) { return next_token(); }\n";
  text += R"(int main(void) {
  char line[1000];
  while (fgets(line, sizeof line, stdin)) {
    char *p = line, *end;
    length = read_so_far = 0;
    for (long index = strtol(p, &end, 10); end != p; index = strtol(p, &end, 10)) {
      sentence[length++] = (int) index;
      p = end;
    }
)";
  text += cxx ? "    parse parser;\n    if (parser.yyparse() == 0) puts(\"accept\");\n"
              : "    if (yyparse() == 0) puts(\"accept\");\n";
  text += "  }\n  return 0;\n}\n";
  if (cxx) text.replace(text.find("int yylex(void) { return next_token(); }\n"), 41, "");
  return text;
}

// Reads the sentence as far as some sentence of the language continues it: the number of
// tokens read when that stops, the end counting as one, or 0 for a whole sentence.
int error_position(const std::vector<int>& sentence) {
  enum { kStart, kAfterNumber, kAfterOperator, kAfterT, kAfterA } state = kStart;
  for (size_t k = 0; k <= sentence.size(); ++k) {
    const int token = k < sentence.size() ? sentence[k] : -1;
    const int read = int(k) + 1;
    switch (state) {
      case kStart:
        if (token == kNumber)
          state = kAfterNumber;
        else if (token >= kFirstT && token < kFirstA)
          state = kAfterT;
        else
          return read;
        break;
      case kAfterNumber:
        if (token < 0) return 0;
        if (token >= kOperators) return read;
        state = kAfterOperator;
        break;
      case kAfterOperator:
        if (token != kNumber) return read;
        state = kAfterNumber;
        break;
      case kAfterT:
        if (token < kFirstA) return read;
        state = kAfterA;
        break;
      case kAfterA:
        return token < 0 ? 0 : read;
    }
  }
  return 0;
}

std::vector<int> derived_sentence(std::mt19937& random) {
  auto pick = [&](int n) { return int(random() % unsigned(n)); };
  if (pick(2)) return {kFirstT + pick(kTs), kFirstA + pick(kAs)};
  std::vector<int> sentence = {kNumber};
  for (int k = pick(8); k > 0; --k) {
    sentence.push_back(pick(kOperators));
    sentence.push_back(kNumber);
  }
  return sentence;
}

// A token replaced, inserted or dropped, or the sentence cut short.
std::vector<int> corrupted(std::vector<int> sentence, std::mt19937& random) {
  auto pick = [&](int n) { return int(random() % unsigned(n)); };
  const int at = pick(int(sentence.size()));
  switch (pick(4)) {
    case 0:
      sentence[at] = pick(kTokens);
      break;
    case 1:
      sentence.insert(sentence.begin() + at, pick(kTokens));
      break;
    case 2:
      sentence.erase(sentence.begin() + at);
      break;
    default:
      sentence.resize(at);
  }
  return sentence;
}

class LargeTablesParser : public testing::TestWithParam<bool> {};

TEST_P(LargeTablesParser, AcceptsSentencesAndRejectsWhereTheirPrefixEnds) {
  const bool cxx = GetParam();
  Sandbox box;
  box.write("big.y", grammar(cxx));
  const std::string source = cxx ? "big.cc" : "big.c";
  ASSERT_TRUE(
      builds(box, {"-o", source, "big.y"},
             (cxx ? kCxx : kC) + kSanitize + std::vector<std::string>{source, "-o", "big"}));
  std::string parser = box.read(source);
  ASSERT_NE(parser.find("static const int yypact[]"), std::string::npos);
  EXPECT_GT(parse_tables(parser).last, 32766);

  std::mt19937 random(20261216);
  std::string input, expected;
  int rejected = 0;
  for (int i = 0; i < 400; ++i) {
    std::vector<int> sentence = derived_sentence(random);
    if (i % 2) sentence = corrupted(sentence, random);
    for (int token : sentence) input += std::to_string(token) + " ";
    input += "\n";
    const int position = error_position(sentence);
    rejected += position != 0;
    expected += position == 0 ? "accept\n" : "error at " + std::to_string(position) + "\n";
  }
  EXPECT_GT(rejected, 100);
  RunResult run = box.run({"./big"}, {}, input);
  EXPECT_EQ(run.out, expected);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
}

// Past the state limit the state stack must hold numbers beyond a short: the last context
// of grammar_with_states runs through the highest state numbers.
TEST(LargeTablesParser, StacksStatesBeyondAShort) {
  GrammarText grammar = grammar_with_states(32800);
  std::string ys;
  for (int y = 0; y < 168; ++y) ys += "'y',";
  const std::string text =
      "%{\n#include <stdio.h>\nint yylex(void);\nvoid yyerror(const char *message);\n%}\n"
      "%define LARGE_TABLES\n" +
      grammar.declarations + "\n%%\n" + grammar.rules + "%%\n" +
      "static const int accepted[] = {T189,'x'," + ys + "E19,0};\n" +
      "static const int rejected[] = {T189,'x'," + ys + "E0,0};\n" + R"(static const int *next;
int yylex(void) { return *next++; }
void yyerror(const char *message) { printf("%s at %d\n", message, (int) (next - rejected)); }
int main(void) {
  next = accepted;
  printf("%d\n", yyparse());
  next = rejected;
  printf("%d\n", yyparse());
  return 0;
}
)";
  Sandbox box;
  box.write("states.y", text);
  ASSERT_TRUE(builds(box, {"-o", "states.c", "states.y"},
                     kC + kSanitize + std::vector<std::string>{"states.c", "-o", "states"}));
  EXPECT_GT(parse_tables(box.read("states.c")).macros.at("YYFINAL"), 32767);
  RunResult run = box.run({"./states"});
  // the wrong last token is the 171st read
  EXPECT_EQ(run.out, "0\nsyntax error at 171\n1\n");
  EXPECT_EQ(run.status, 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, LargeTablesParser, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "CxxClass" : "C");
                         });

}  // namespace
