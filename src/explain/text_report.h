// The explanations as text for a person at a terminal.
#pragma once

#include <cstdio>
#include <vector>

#include "explain/explanation.h"

void write_text_report(FILE* out, const std::vector<Explanation>& explanations,
                       const ConflictTotals& totals, double seconds);
