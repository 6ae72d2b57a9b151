// The explanations as one JSON document, for editors and tools.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "explain/explanation.h"

void write_json_report(FILE* out, const std::vector<Explanation>& explanations,
                       const ConflictTotals& totals);
// The text as a JSON string, quotes included.
std::string json_string(std::string_view text);
