/*
 * Turns an index and a text into a gtest case name, putting one underscore before each run of
 * letters or digits.
 */
#include "support/case_names.h"

std::string case_name(size_t index, const std::string& text) {
  constexpr size_t kMaxLength = 60;
  std::string name = std::to_string(index);
  bool gap = true;
  for (char c : text) {
    bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (word) {
      if (gap) name += '_';
      name += c;
    }
    gap = !word;
    // Checked after appending, so a name may reach 61 characters.
    if (name.size() >= kMaxLength) break;
  }
  return name;
}
