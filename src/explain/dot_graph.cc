/*
 * Writes the LR(0) automaton as a Graphviz digraph. write_dot_graph first gathers a note per state
 * from the explanations. When around is 0 or more, states_near narrows the graph by a
 * breadth-first search. It then prints every shown state as a node and every transition between
 * shown states as an edge. write_dot_file wraps this with opening, closing and error reporting for
 * a named file.
 */
#include "explain/dot_graph.h"

#include <cerrno>
#include <string>
#include <string_view>

#include "analysis/lr0.h"
#include "driver/finish.h"
#include "explain/conflict_list.h"
#include "explain/items.h"
#include "explain/paths.h"
#include "reader/grammar.h"

namespace {

// The text as the inside of a quoted DOT string.
std::string dot_escaped(std::string_view text) {
  std::string escaped;
  for (char c : text) {
    // Only the quote and the backslash are escaped, so a"b becomes a\"b inside the label.
    if (c == '"' || c == '\\') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

// The states within the distance of a center, over transitions either way.
std::vector<char> states_near(const std::vector<char>& centers, int around) {
  // A distance of -1 marks a state not yet reached; every center starts at 0, so the search
  // spreads from all of them at once.
  std::vector<int> distance(nstates, -1);
  std::vector<int> queue;
  for (int s = 0; s < nstates; ++s)
    if (centers[s]) distance[s] = 0, queue.push_back(s);
  for (size_t next = 0; next < queue.size(); ++next) {
    int state = queue[next];
    // States at the limit are kept but not expanded; with around at 0 only the centers themselves
    // are shown.
    if (distance[state] == around) continue;
    auto reach = [&](int other) {
      if (distance[other] >= 0) return;
      distance[other] = distance[state] + 1;
      queue.push_back(other);
    };
    for (int successor : lr0_successors[state]) reach(successor);
    for (int predecessor : state_predecessors[state]) reach(predecessor);
  }
  std::vector<char> shown(nstates);
  for (int s = 0; s < nstates; ++s) shown[s] = distance[s] >= 0;
  return shown;
}

}  // namespace

void write_dot_graph(FILE* out, const std::vector<Explanation>& explanations, int around) {
  std::vector<char> conflicted(nstates, 0);
  std::vector<char> listed(nstates, 0);
  std::vector<std::string> notes(nstates);
  for (const Explanation& explanation : explanations) {
    const Conflict& conflict = explanation.conflict;
    // A resolved conflict still gets a note and still counts as a center, but only an unresolved
    // one turns the node red.
    if (!conflict.resolved) conflicted[conflict.state] = 1;
    listed[conflict.state] = 1;
    // Each note starts with the DOT newline escape, so two conflicts in one state give two extra
    // label lines.
    notes[conflict.state] += std::string("\\n") + conflict_kind(conflict) + " on " +
                             dot_escaped(sym_names[conflict.token]) +
                             (conflict.resolved ? ", resolved as " + conflict.resolution : "");
  }
  // A negative around shows every state.
  std::vector<char> shown =
      around >= 0 ? states_near(listed, around) : std::vector<char>(nstates, 1);

  fputs("digraph automaton {\n", out);
  fputs("  rankdir=LR;\n  node [shape=box, fontname=\"monospace\"];\n", out);
  for (int s = 0; s < nstates; ++s) {
    if (!shown[s]) continue;
    std::string label = "state " + std::to_string(s) + "\\n";
    // The \l escape ends each item line left-justified, unlike the centred \n after the state
    // number.
    for (int item : core_of_state[s]) label += dot_escaped(item_text(item)) + "\\l";
    if (s == accept_state) label += "accept\\l";
    label += notes[s];
    fprintf(out, "  s%d [label=\"%s\"%s];\n", s, label.c_str(),
            conflicted[s] ? ", color=red, penwidth=2" : "");
  }
  for (int s = 0; s < nstates; ++s) {
    if (!shown[s]) continue;
    // after is read at the same index as lr0_successors[s], so both are taken to list the
    // transitions in one order.
    std::span<const int> after = shifts_of_state[s];
    for (size_t i = 0; i < lr0_successors[s].size(); ++i) {
      int successor = lr0_successors[s][i];
      // Edges into hidden states are dropped, so a narrowed graph has no edge to a missing node.
      if (!shown[successor]) continue;
      // precedence removed the shift: the parser no longer takes it
      bool removed = after[i] == 0;
      fprintf(out, "  s%d -> s%d [label=\"%s\"%s];\n", s, successor,
              dot_escaped(sym_names[state_symbol[successor]]).c_str(),
              removed ? ", style=dashed" : "");
    }
  }
  fputs("}\n", out);
}

void write_dot_file(const char* path, const std::vector<Explanation>& explanations, int around) {
  FILE* out = open_or_die(path, "w");
  write_dot_graph(out, explanations, around);
  // errno is cleared first and ferror is read before fclose ends the stream; if neither step set
  // errno, EIO is reported.
  errno = 0;
  bool failed = ferror(out) != 0;
  if (fclose(out) != 0 || failed) {
    if (errno == 0) errno = EIO;
    report_file_failure(path);
  }
}
