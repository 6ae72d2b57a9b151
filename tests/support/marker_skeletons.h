// Runs pelko++ on a grammar with small skeletons whose every section is one marker
// line, so that tests can check exactly where generated and copied text lands.
#pragma once

#include <string>
#include <vector>

#include "support/sandbox.h"

// The skeletons themselves are tests/support/marker_parser.skel (sections "[P1 @]" then
// "[P2]" ... "[P12]", each on its own line ended by "$") and marker_header.skel ("[H1 @]"
// then "[H2]" ... "[H9]"); the fuzz scripts use the same files.

// Writes the grammar as test.y and the marker skeletons as p.skel and h.skel, then runs
// pelko++ test.y -S p.skel -H h.skel followed by the extra arguments.
RunResult run_grammar(const Sandbox& box, const std::string& grammar,
                      const std::vector<std::string>& extra = {}, const Environment& env = {});
