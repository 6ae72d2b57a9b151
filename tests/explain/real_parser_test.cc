// Every example's prefix, fed as tokens to a parser generated from the same grammar with the
// real skeleton, brings the parser into the conflict state with the conflict token next.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "explain/explanation.h"
#include "explain/symbol_facts.h"
#include "explain_grammar.h"
#include "reader/grammar.h"
#include "skeletons/build.h"

namespace {

// Reads token numbers from standard input; says on the error stream, among the parser's
// trace, when it hands out the last one, which is the conflict token.
const char* const kDriver = R"(%%
#include <stdio.h>
static int tokens[1000];
static int count, next;
int yylex(void) {
  if (next == count) return 0;
  if (next == count - 1) fprintf(stderr, "lexer: conflict token\n");
  return tokens[next++];
}
void yyerror(const char *message) { fprintf(stderr, "yyerror: %s\n", message); }
int main(void) {
  while (count < 1000 && scanf("%d", &tokens[count]) == 1) ++count;
  yydebug = 1;
  yyparse();
  return 0;
}
)";

int user_number(int token) {
  if (token == 0) return 0;
  for (int u = 0; u <= max_user_token; ++u)
    if (token_map[u] == token) return u;
  return -1;
}

// The states the parser (named x) enters after shifting the last token before the conflict token
// and before it takes or rejects the conflict token.
std::vector<int> states_at_conflict_token(const std::string& trace) {
  std::vector<std::string> lines;
  std::istringstream in(trace);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  size_t marker = 0;
  while (marker < lines.size() && lines[marker] != "lexer: conflict token") ++marker;
  size_t begin = marker;
  while (begin > 0 && lines[begin - 1].rfind("x: shifting", 0) != 0) --begin;
  std::vector<int> states;
  for (size_t i = begin; i < lines.size(); ++i) {
    if (i > marker && (lines[i].rfind("x: shifting", 0) == 0 ||
                       lines[i].find("syntax error") != std::string::npos))
      break;
    int state;
    if (sscanf(lines[i].c_str(), "x: entering state %d", &state) == 1) states.push_back(state);
  }
  return states;
}

class RealParser : public testing::TestWithParam<ConflictGrammar> {};

TEST_P(RealParser, ReachesTheConflictStateOnTheExamplePrefix) {
  const ConflictGrammar& row = GetParam();
  std::vector<Explanation> explanations = explain_grammar(row.grammar);
  ASSERT_FALSE(explanations.empty());
  Sandbox box;
  box.write("g.y", "%name x\n" + row.grammar + kDriver);
  ASSERT_TRUE(builds(box, {"-t", "g.y"}, kC + std::vector<std::string>{"g.tab.c", "-o", "g"}));
  for (const Explanation& explanation : explanations) {
    std::vector<int> tokens;
    ASSERT_TRUE(expand_to_tokens(explanation.example.prefix, 1000, tokens));
    tokens.push_back(explanation.conflict.token);
    std::string input;
    for (int token : tokens) input += std::to_string(user_number(token)) + " ";
    RunResult run = box.run({"./g"}, {}, input + "\n");
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<int> states = states_at_conflict_token(run.err);
    EXPECT_NE(std::find(states.begin(), states.end(), explanation.conflict.state), states.end())
        << "state " << explanation.conflict.state << " on " << sym_names[explanation.conflict.token]
        << ", input " << input << "\n"
        << run.err;
  }
}

INSTANTIATE_TEST_SUITE_P(All, RealParser, testing::ValuesIn(conflict_grammars()),
                         [](const testing::TestParamInfo<ConflictGrammar>& info) {
                           return info.param.name;
                         });

}  // namespace
