// The examples found for conflicts of every kind: the way into the state, the outcome of
// the search and both derivations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "explain/explanation.h"
#include "explain_grammar.h"
#include "reader/grammar.h"

namespace {

const char* const kOutcomes[] = {"ambiguous", "lookahead", "time-out", "no context"};

// "state 5 on ELSE, ambiguous: IF E THEN IF E THEN stmt • ELSE stmt", then a line per side.
std::string conflict_summary(const Explanation& explanation) {
  const Example& example = explanation.example;
  std::string text = "state " + std::to_string(explanation.conflict.state) + " on " +
                     sym_names[explanation.conflict.token] + ", " + kOutcomes[example.outcome] +
                     ": " + symbols_text(example.prefix) + "\n";
  for (const ExampleSide& side : example.sides)
    text += side.action + ": " + symbols_text(side.input) + " = " + side.derivation + "\n";
  return text;
}

class Examples : public testing::TestWithParam<ConflictGrammar> {};

TEST_P(Examples, ForEveryConflict) {
  const ConflictGrammar& row = GetParam();
  std::vector<std::string> found;
  for (const Explanation& explanation : explain_grammar(row.grammar))
    found.push_back(conflict_summary(explanation));
  EXPECT_EQ(found, row.conflicts);
}

INSTANTIATE_TEST_SUITE_P(All, Examples, testing::ValuesIn(conflict_grammars()),
                         [](const testing::TestParamInfo<ConflictGrammar>& info) {
                           return info.param.name;
                         });

}  // namespace
