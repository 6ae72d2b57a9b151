// The command line of pelko++-explain.
#pragma once

#include <cstdio>

struct ExplainOptions {
  bool all = false;                // --all: also the conflicts that precedence settled
  bool json = false;               // --json: one JSON document instead of text
  const char* dot_path = nullptr;  // --dot FILE: the automaton as a Graphviz graph
  int around = -1;                 // --around N: only states within N transitions of a conflict
  double time_limit = 1.0;         // --time-limit S: seconds of example search per conflict
};

extern ExplainOptions explain_options;

// Fills explain_options and input_path. Ends the run itself for --help, --version and a bad
// command line (status 1, as pelko++).
void parse_explain_command_line(int argc, char** argv);
void print_explain_usage(FILE* stream);
