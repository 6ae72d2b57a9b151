/*
 * Chooses lines of advice for an unresolved conflict from the conflict's kind, its first rule and
 * the outcome of the example search. Resolved conflicts get no lines. Some cases get only the
 * rules to look at: reduce/reduce conflicts, rules whose left side name starts with '@', empty
 * rules and cases where no ambiguity was shown. Otherwise the lines say which precedence
 * declarations would make the parser shift or reduce, each shown with the derivation it would
 * keep.
 */
#include "explain/suggestion.h"

#include <algorithm>

#include "explain/explanation.h"
#include "explain/items.h"
#include "reader/grammar.h"

namespace {

std::string level_note(int symbol) {
  return sym_names[symbol] + " has level " + std::to_string(sym_prec[symbol]);
}

// ": [derivation]" when the search found one for the side.
std::string meaning(const ExampleSide& side) {
  return side.derivation.empty() ? "" : ": " + side.derivation;
}

// "rule 3 at g.y:5, rule 4 at g.y:9": the rules that reduce and the rules that shift.
std::string rules_to_look_at(const Conflict& conflict) {
  std::vector<int> rules;
  // Duplicate rule numbers are dropped, and each rule stays at its first place.
  for (const Competitor& competitor : competitors(conflict))
    if (std::find(rules.begin(), rules.end(), competitor.rule) == rules.end())
      rules.push_back(competitor.rule);
  std::string text;
  for (int rule : rules) text += (text.empty() ? "" : ", ") + rule_place(rule);
  return text;
}

int right_side_length(int rule) {
  int length = 0;
  // A right side ends at the first negative entry of rule_items, so an empty rule gives 0.
  for (int item = rule_rhs[rule]; rule_items[item] >= 0; ++item) ++length;
  return length;
}

}  // namespace

std::vector<std::string> suggest_fix(const Conflict& conflict, const Example& example) {
  if (conflict.resolved) return {};
  const std::string look = "look at " + rules_to_look_at(conflict);
  // Without a shift, both competitors reduce, and precedence does not apply.
  if (!conflict.shift) return {"precedence cannot choose between two reductions; " + look};
  // The checks below look only at the first rule of the conflict.
  const int rule = conflict.rules[0];
  const SymbolName token = sym_names[conflict.token];
  if (sym_names[rule_lhs[rule]][0] == '@')
    return {"the action of " + rule_place(rule) + " runs before the parser can see whether " +
                token + " follows; moving it to the end of its rule lets the parser decide later",
            look};
  if (right_side_length(rule) == 0)
    return {"rule " + std::to_string(rule) + " derives nothing, so the parser must decide on it " +
            "when " + token + " is next; " + look};
  // When the search showed no ambiguity, precedence is not offered, since choosing an action would
  // reject valid input.
  if (example.outcome == Example::kLookahead)
    return {
        "the grammar is not ambiguous here: precedence would make the parser reject valid "
        "input; rewrite the rules so that the parser decides after reading more; " +
        look};
  if (example.outcome == Example::kNoContext)
    return {
        "no ambiguity was found here: precedence would likely make the parser reject valid "
        "input; " +
        look};

  // The first side is the reduction and the second is the shift, as in the example.
  const ExampleSide& reduce = example.sides[0];
  const ExampleSide& shift = example.sides[1];
  const int op = rule_precedence_token(rule);
  // With no precedence token on the rule, the advice is to add %prec.
  if (op == 0)
    return {"rule " + std::to_string(rule) +
                " has no token to take a precedence from: add "
                "%prec NAME to it, NAME a token declared with %left, %right or %nonassoc;",
            "NAME above " + token + " makes the parser reduce" + meaning(reduce),
            "NAME below " + token + " makes the parser shift" + meaning(shift)};
  // When the rule's precedence token is the lookahead itself, associativity decides the conflict.
  // The %nonassoc line is added only for an ambiguous example, whose input it names.
  if (op == conflict.token) {
    std::vector<std::string> lines = {
        "%left " + token + " makes the parser reduce" + meaning(reduce),
        "%right " + token + " makes the parser shift" + meaning(shift)};
    std::string input = symbols_text(example.prefix) + " " + symbols_text(reduce.input);
    if (example.outcome == Example::kAmbiguous)
      lines.push_back("%nonassoc " + token + " makes " + input + " an error");
    return lines;
  }
  const SymbolName other = sym_names[op];
  std::vector<std::string> lines;
  // A level is noted only for a token that already has one, meaning a nonzero sym_prec.
  if (sym_prec[op] != 0) lines.push_back(level_note(op) + ";");
  if (sym_prec[conflict.token] != 0) lines.push_back(level_note(conflict.token) + ";");
  lines.push_back(
      "with %left, %right or %nonassoc, a token declared on a later line binds "
      "tighter:");
  lines.push_back(token + " above " + other + " makes the parser shift" + meaning(shift));
  lines.push_back(token + " below " + other + " makes the parser reduce" + meaning(reduce));
  return lines;
}
