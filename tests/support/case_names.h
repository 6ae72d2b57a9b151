// Readable names for parameterised cases, so that a failing case says which one it is:
//   INSTANTIATE_TEST_SUITE_P(Lexer, ReaderErrors, testing::Values(...), named_by(&Fatal::err));
// names each case by its place in the list and the text of the field that tells the cases
// apart, e.g. "3_test_y_line_1_malformatted_literal_token_400".
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The index, then the letters and digits of text with every other run of bytes as one
// underscore, cut to a length a test list can show.
std::string case_name(size_t index, const std::string& text);

inline std::string case_text(const std::string& text) {
  return text;
}
inline std::string case_text(const char* text) {
  return text != nullptr ? text : "";
}
inline std::string case_text(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += word + " ";
  return text;
}

// The name generator of a suite whose cases are told apart by field.
template <typename Case, typename Field>
auto named_by(Field Case::*field) {
  return [field](const testing::TestParamInfo<Case>& info) {
    return case_name(info.index, case_text(info.param.*field));
  };
}
