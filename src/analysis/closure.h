// Item-set closure: the kernel of a state plus the start items of every rule that can be
// applied at one of its dots.
#pragma once

#include <cstdint>
#include <vector>

// Rule sets have one bit per rule number 0 .. nrules (bit 0 never set).
extern int ruleset_words;
// The rule set of a nonterminal A: every rule that can be applied at the leftmost position
// when A is expanded, the rules of A included. Only the start symbol, the nonterminals that
// follow another symbol in a right side and some left corners have one; the others give
// nullptr (see note [first derives] in closure.cc).
const uint32_t* first_derives_row(int nonterminal);
// The last closure, items in ascending order, up to closure_end.
extern std::vector<int> closure_items;
extern int closure_end;

// Allocates the closure storage for closures of up to capacity items and builds
// the rows of first_derives_row from derivations (see note [first derives] in closure.cc).
void prepare_closure(int capacity);
// The rules whose start items a closure adds to its kernel: bit r of set, which is 0 outside
// the words first_word .. end_word-1.
struct AddedRules {
  const uint32_t* set;
  int first_word;
  int end_word;
};
// The added rules of the closure of a kernel; a length of 0 asks for the initial state, the
// leftmost expansions of the start symbol. They hold until the next call of this or of
// close_item_set.
AddedRules rules_added_to(const int* kernel, int length);
// Fills closure_items with the closure of a kernel in strictly ascending order, a length of
// 0 as above.
void close_item_set(const int* kernel, int length);
void release_closure();
