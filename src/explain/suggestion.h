// What the grammar's author could change to settle a conflict.
#pragma once

#include <string>
#include <vector>

#include "explain/conflict_list.h"
#include "explain/example_search.h"

// Lines of advice: the precedence declarations or %prec that would settle a shift/reduce
// conflict, each with what it would make the parser do, or the rules to look at.
std::vector<std::string> suggest_fix(const Conflict& conflict, const Example& example);
