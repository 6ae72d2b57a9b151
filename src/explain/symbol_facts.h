// What each symbol can begin with and the shortest string of tokens it derives.
#pragma once

#include <cstdint>
#include <vector>

// Per nonterminal, row (symbol - ntokens) of tokenset_words words: the tokens its strings
// can begin with.
extern std::vector<uint32_t> first_tokens;
// Per symbol: the length of a shortest string of tokens it derives (1 for a token), capped
// at kLongYield; and per nonterminal the rule that derives that string.
constexpr long kLongYield = 1L << 40;
extern std::vector<long> yield_length;
extern std::vector<int> yield_rule;

// Fills both from the rules that survived reduction.
void compute_symbol_facts();
// The token is the symbol or can begin one of its strings.
bool can_begin(int symbol, int token);
// One of the tokens of the set is the symbol or can begin one of its strings.
bool can_begin_with_one_of(int symbol, const uint32_t* tokens);
// The symbols with every nonterminal replaced by a shortest string it derives; empty with
// false when that would be longer than limit tokens.
bool expand_to_tokens(const std::vector<int>& symbols, long limit, std::vector<int>& tokens);
