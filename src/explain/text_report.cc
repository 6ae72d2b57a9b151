/*
 * Writes each explanation as an indented text block, followed by one summary line of counts.
 * write_explanation prints the conflict header, the competing items, any precedence reason and the
 * path into the state. It then calls write_example, whose wording follows the outcome of the
 * search, and prints the suggestion lines.
 */
#include "explain/text_report.h"

#include "driver/options.h"
#include "explain/items.h"
#include "reader/grammar.h"

namespace {

void write_example(FILE* out, const Explanation& explanation, double seconds) {
  const Example& example = explanation.example;
  const std::string prefix = symbols_text(example.prefix);
  auto input_of = [&](const ExampleSide& side) {
    // The input is shown as the prefix, a bullet where the parser stands, and then the side's
    // input. An empty prefix drops the leading space.
    return (prefix.empty() ? "" : prefix + " ") + "• " + symbols_text(side.input);
  };
  // An ambiguous example has one input for both sides, so the input is printed once with both
  // derivations.
  if (example.outcome == Example::kAmbiguous) {
    fprintf(out, "  example: %s\n", input_of(example.sides[0]).c_str());
    for (const ExampleSide& side : example.sides)
      fprintf(out, "    %s: %s\n", side.action.c_str(), side.derivation.c_str());
    fputs("  The same input has both derivations: the grammar is ambiguous here.\n", out);
    return;
  }
  fputs("  examples: two inputs that share the prefix and the lookahead\n", out);
  for (const ExampleSide& side : example.sides) {
    // A side whose search found nothing is named without an input.
    if (side.derivation.empty()) {
      fprintf(out, "    %s: no input found\n", side.action.c_str());
      continue;
    }
    fprintf(out, "    %s: %s\n      %s\n", side.action.c_str(), input_of(side).c_str(),
            side.derivation.c_str());
  }
  switch (example.outcome) {
    case Example::kLookahead:
      fputs(
          "  No input has both derivations: the conflict comes from the one-token lookahead, "
          "not from ambiguity.\n",
          out);
      break;
    case Example::kTimeOut:
      fprintf(out,
              "  No input with both derivations was found in %g s: the conflict may come from "
              "the one-token lookahead rather than from ambiguity.\n",
              seconds);
      break;
    // This branch covers kNoContext and any outcome not listed above.
    default:
      fputs(
          "  No way into this state was found after which both actions can take the "
          "lookahead: LALR(1) may have merged states whose lookaheads differ.\n",
          out);
  }
}

void write_explanation(FILE* out, const Explanation& explanation, double seconds) {
  const Conflict& conflict = explanation.conflict;
  fprintf(out, "%s: state %d, token %s: %s conflict", options.input_path, conflict.state,
          sym_names[conflict.token].c_str(), conflict_kind(conflict));
  if (conflict.resolved) fprintf(out, " resolved as %s", conflict.resolution.c_str());
  fputc('\n', out);
  for (const Competitor& competitor : competitors(conflict))
    fprintf(out, "  %s: %s   (%s)\n", rule_place(competitor.rule).c_str(),
            item_text(competitor.item).c_str(), competitor.action);
  if (!conflict.reason.empty()) fprintf(out, "  by precedence: %s\n", conflict.reason.c_str());
  // An empty path means the conflict is in state 0.
  fprintf(out, "  reached by: %s\n",
          explanation.path.empty() ? "(the start)" : symbols_text(explanation.path).c_str());
  write_example(out, explanation, seconds);
  if (!explanation.suggestion.empty()) {
    fputs("  suggestion:\n", out);
    for (const std::string& line : explanation.suggestion) fprintf(out, "    %s\n", line.c_str());
  }
  fputc('\n', out);
}

void write_count(FILE* out, int count, const char* kind) {
  // "conflict" takes an s unless the count is exactly 1, so 0 gives "0 shift/reduce conflicts".
  fprintf(out, "%d %s conflict%s", count, kind, count == 1 ? "" : "s");
}

}  // namespace

void write_text_report(FILE* out, const std::vector<Explanation>& explanations,
                       const ConflictTotals& totals, double seconds) {
  for (const Explanation& explanation : explanations) write_explanation(out, explanation, seconds);
  fprintf(out, "%s: ", options.input_path);
  write_count(out, totals.shift_reduce, "shift/reduce");
  fputs(" and ", out);
  write_count(out, totals.reduce_reduce, "reduce/reduce");
  fputs(" unresolved", out);
  // The expected count is shown only when it is positive.
  if (totals.expected > 0) fprintf(out, ", %d expected", totals.expected);
  fputs(".\n", out);
}
