// The rules of every nonterminal, and the nonterminals that derive the empty string.
#pragma once

#include <cstdint>
#include <vector>

// Indexed by symbol number (entries below ntokens are null): the rules whose left side is
// the nonterminal, ascending, ended by -1. Removed rules are left out. The lists lie back to
// back in one block owned by this module.
extern std::vector<const int*> derivations;
// Indexed by symbol number: 1 when the nonterminal derives the empty string; 0 for tokens.
extern std::vector<uint8_t> nullable;

void build_derivations();
// Linear in the size of the grammar: a pending count per rule instead of repeated passes.
void compute_nullable();
