// The search for an example input of a conflict: a way into the conflict state, and the
// two ways the parser could go on from there, each carried to the end of the input.
#pragma once

#include <string>
#include <vector>

#include "explain/conflict_list.h"

// One of the two ways the parser could go at the conflict point.
struct ExampleSide {
  std::string action;      // "reduce using rule 3 (e)" or "shift 'x'"
  std::vector<int> input;  // the symbols from the conflict point on, the conflict token first
  std::string derivation;  // the parse tree, bracketed, with "•" at the conflict point
};

struct Example {
  enum Outcome {
    kAmbiguous,  // one input has both derivations
    kLookahead,  // the search ran out of inputs: no input has both derivations
    kTimeOut,    // no input with both derivations was found in time
    kNoContext,  // no way into the state was found after which the token can follow
  };
  Outcome outcome = kNoContext;
  std::vector<int> prefix;  // the symbols before the conflict point, shared by both sides
  std::vector<int> states;  // the states the parser passes through on the prefix
  ExampleSide sides[2];     // sides[1].input equals sides[0].input when ambiguous
};

// Builds what the searches read: the ways into every state, what symbols begin with and
// derive, what each state accepts. Runs once, after conflict resolution.
void prepare_explanations();
// Searches for at most seconds; the ways of the parser are taken as the first rule against
// the shift, or against the second rule.
Example find_example(const Conflict& conflict, double seconds);
