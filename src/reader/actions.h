// Copying actions and guards into the generated parser's switch, with $ and @
// references turned into accesses of the value and location stacks.
#pragma once

#include "reader/rules.h"

// Copies the action whose "{" was just read into actions_out as "case nrules:". head is
// the rule's head element; stack_offset counts the right-hand-side elements before the
// action.
void emit_action(const RuleElement* head, int stack_offset);
// Copies the %guard clause that follows the keyword into guard_out, then the action
// that may follow it.
void emit_guard(const RuleElement* head, int stack_offset);
