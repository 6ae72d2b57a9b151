/*
 * Writes the conflict explanations as one JSON document, printing each value by hand with fprintf.
 * write_json_report prints the grammar-wide counts and then calls write_conflict once per
 * explanation. write_conflict writes the example block through write_example. Each writer knows,
 * or works out, whether it writes the last element of its array, so no trailing comma appears.
 * Every string that comes from the grammar or the analysis passes through json_string, which
 * escapes quotes, backslashes and control bytes.
 */
#include "explain/json_report.h"

#include "analysis/lr0.h"
#include "driver/options.h"
#include "explain/input.h"
#include "explain/items.h"
#include "explain/symbol_facts.h"
#include "reader/grammar.h"

namespace {

// Longest token string given for an example's prefix.
constexpr long kMaxPrefixTokens = 10000;

// Indexed by example.outcome, so this order must follow the order of the Example outcome values.
const char* const kOutcomeNames[] = {"ambiguous", "lookahead", "time-out", "no-context"};

// A JSON array of the escaped names of the symbols, comma-separated; an empty vector gives [].
std::string symbol_list(const std::vector<int>& symbols) {
  std::string text = "[";
  for (size_t i = 0; i < symbols.size(); ++i)
    text += (i == 0 ? "" : ", ") + json_string(sym_names[symbols[i]]);
  return text + "]";
}

std::string string_list(const std::vector<std::string>& lines) {
  std::string text = "[";
  for (size_t i = 0; i < lines.size(); ++i) text += (i == 0 ? "" : ", ") + json_string(lines[i]);
  return text + "]";
}

void write_example(FILE* out, const Example& example) {
  fprintf(out, "      \"example\": {\n        \"outcome\": \"%s\",\n",
          kOutcomeNames[example.outcome]);
  fprintf(out, "        \"prefix\": %s,\n", symbol_list(example.prefix).c_str());
  std::vector<int> tokens;
  // expand_to_tokens fails when the shortest token string of the prefix would pass
  // kMaxPrefixTokens. The field is then null, never a partial list.
  if (expand_to_tokens(example.prefix, kMaxPrefixTokens, tokens))
    fprintf(out, "        \"prefix_tokens\": %s,\n", symbol_list(tokens).c_str());
  else
    fputs("        \"prefix_tokens\": null,\n", out);
  std::string states = "[";
  for (size_t i = 0; i < example.states.size(); ++i)
    states += (i == 0 ? "" : ", ") + std::to_string(example.states[i]);
  // The closing bracket is in the format string, since the loop only writes the opening bracket
  // and the numbers.
  fprintf(out, "        \"prefix_states\": %s],\n", states.c_str());
  fputs("        \"derivations\": [\n", out);
  // Exactly two sides, in the order of example.sides, and only the first is followed by a comma. A
  // side whose search found no derivation gets a null tree.
  for (int k = 0; k < 2; ++k) {
    const ExampleSide& side = example.sides[k];
    fprintf(out, "          {\"action\": %s, \"input\": %s, \"tree\": %s}%s\n",
            json_string(side.action).c_str(), symbol_list(side.input).c_str(),
            side.derivation.empty() ? "null" : json_string(side.derivation).c_str(),
            k == 0 ? "," : "");
  }
  fputs("        ]\n      },\n", out);
}

void write_conflict(FILE* out, const Explanation& explanation, bool last) {
  const Conflict& conflict = explanation.conflict;
  fputs("    {\n", out);
  fprintf(out, "      \"state\": %d,\n", conflict.state);
  fprintf(out, "      \"token\": %s,\n", json_string(sym_names[conflict.token]).c_str());
  fprintf(out, "      \"kind\": \"%s\",\n", conflict_kind(conflict));
  fprintf(out, "      \"resolved\": %s,\n", conflict.resolved ? "true" : "false");
  // A resolution is printed only for a resolved conflict; an unresolved one gets null.
  fprintf(out, "      \"resolution\": %s,\n",
          conflict.resolved ? json_string(conflict.resolution).c_str() : "null");
  fprintf(out, "      \"precedence\": %s,\n",
          conflict.reason.empty() ? "null" : json_string(conflict.reason).c_str());
  fputs("      \"rules\": [\n", out);
  // One object per competitor, with its rule number and that rule's source line. The comma test i
  // + 1 < size leaves the last object bare.
  std::vector<Competitor> list = competitors(conflict);
  for (size_t i = 0; i < list.size(); ++i)
    fprintf(out, "        {\"number\": %d, \"line\": %d, \"action\": \"%s\", \"item\": %s}%s\n",
            list[i].rule, rule_source_line[list[i].rule], list[i].action,
            json_string(item_text(list[i].item)).c_str(), i + 1 < list.size() ? "," : "");
  fputs("      ],\n", out);
  fprintf(out, "      \"path\": %s,\n", symbol_list(explanation.path).c_str());
  write_example(out, explanation.example);
  fprintf(out, "      \"suggestion\": %s\n",
          explanation.suggestion.empty() ? "null" : string_list(explanation.suggestion).c_str());
  // The caller's last flag removes the comma after the final conflict of the array.
  fprintf(out, "    }%s\n", last ? "" : ",");
}

}  // namespace

std::string json_string(std::string_view text) {
  std::string quoted = "\"";
  // Bytes are read as unsigned char, so bytes from 0x80 upward compare high and are copied
  // unchanged, which lets UTF-8 text through as it is.
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += char(c);
    } else if (c < 0x20 || c == 0x7f) {
      char escape[8];
      // The escape is six characters plus the terminating NUL, which fits in the eight-byte
      // buffer.
      snprintf(escape, sizeof escape, "\\u%04x", c);
      quoted += escape;
    } else {
      quoted += char(c);
    }
  }
  return quoted + "\"";
}

void write_json_report(FILE* out, const std::vector<Explanation>& explanations,
                       const ConflictTotals& totals) {
  fputs("{\n", out);
  fprintf(out, "  \"grammar\": %s,\n", json_string(options.input_path).c_str());
  fprintf(out, "  \"states\": %d,\n", nstates);
  fprintf(out, "  \"expected\": %d,\n", totals.expected);
  fprintf(out, "  \"shift_reduce\": %d,\n", totals.shift_reduce);
  fprintf(out, "  \"reduce_reduce\": %d,\n", totals.reduce_reduce);
  fputs("  \"conflicts\": [\n", out);
  // Only the final explanation gets last set. With no explanations the array is written as an
  // empty pair of brackets.
  for (size_t i = 0; i < explanations.size(); ++i)
    write_conflict(out, explanations[i], i + 1 == explanations.size());
  fputs("  ]\n}\n", out);
}
