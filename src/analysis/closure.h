// Item-set closure: the kernel of a state plus the start items of every rule that can be
// applied at one of its dots.
#pragma once

#include <cstdint>
#include <vector>

// Rule sets have one bit per rule number 0 .. nrules (bit 0 never set).
extern int ruleset_words;
// One rule set per nonterminal, row A at (A - ntokens) * ruleset_words: every rule that can
// be applied at the leftmost position when A is expanded, the rules of A included.
extern std::vector<uint32_t> first_derives;
// The last closure, items in ascending order, up to closure_end.
extern std::vector<int> closure_items;
extern int closure_end;

// Allocates the closure storage for closures of up to capacity items and builds
// first_derives from derivations (see note [first derives] in closure.cc).
void prepare_closure(int capacity);
// Fills closure_items with the closure of a kernel in strictly ascending order; a length of
// 0 asks for the initial state, the leftmost expansions of the start symbol.
void close_item_set(const int* kernel, int length);
void release_closure();
