/*
 * Parses the command line of the explain tool into the global explain_options and
 * options.input_path. It uses getopt_long with long options only, since the short-option string is
 * empty. distance_value and seconds_value check the values of --around and --time-limit, rejecting
 * text that is not wholly parsed or is out of range. reject_command_line prints the usage and ends
 * with status 1. --version and --help end the run with status 0 before any grammar file is
 * required.
 */
#include "explain/options.h"

#include <getopt.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "driver/diagnostics.h"
#include "driver/finish.h"
#include "driver/options.h"

ExplainOptions explain_options;

namespace {

// The codes run from 1 upward. They cannot be 0, which getopt_long returns for options with a flag
// pointer, or '?', which it returns for an unknown option and which reaches the default case.
enum { kAll = 1, kJson, kDot, kAround, kTimeLimit, kVersion, kHelp };

const option long_options[] = {
    {"all", no_argument, nullptr, kAll},
    {"json", no_argument, nullptr, kJson},
    {"dot", required_argument, nullptr, kDot},
    {"around", required_argument, nullptr, kAround},
    {"time-limit", required_argument, nullptr, kTimeLimit},
    {"version", no_argument, nullptr, kVersion},
    {"help", no_argument, nullptr, kHelp},
    {nullptr, 0, nullptr, 0},
};

[[noreturn]] void reject_command_line() {
  print_explain_usage(stderr);
  finish(1);
}

[[noreturn]] void reject_value(const char* option_name, const char* value) {
  fprintf(stderr, "%s: invalid value `%s' for --%s\n", program_name, value, option_name);
  reject_command_line();
}

// The whole text must be a number, errno catches overflow and isfinite rejects inf and nan. For
// example, "0.5" is accepted, while "0", "2s" and "90000" are rejected.
double seconds_value(const char* text) {
  char* end = nullptr;
  errno = 0;
  double value = strtod(text, &end);
  // a search needs some time, and a day is more than anyone waits for one conflict
  if (end == text || *end != '\0' || errno != 0 || !std::isfinite(value) || value <= 0 ||
      value > 86400)
    reject_value("time-limit", text);
  return value;
}

// Base 10, from 0 to 32767 inclusive. For example, "3" gives 3, while "-1" and "3x" are rejected.
int distance_value(const char* text) {
  char* end = nullptr;
  errno = 0;
  long value = strtol(text, &end, 10);
  if (end == text || *end != '\0' || errno != 0 || value < 0 || value > 32767)
    reject_value("around", text);
  return int(value);
}

}  // namespace

void parse_explain_command_line(int argc, char** argv) {
  // The options are reset to their defaults and optind to 1, so scanning starts over. opterr = 0
  // keeps getopt_long from printing its own message, so the default case prints the only one.
  explain_options = ExplainOptions{};
  opterr = 0;
  optind = 1;
  for (;;) {
    // word is the index of the argument being read before getopt_long moves optind, and names the
    // bad option. When it is past the end, the last argument is named instead.
    int word = optind;
    int code = getopt_long(argc, argv, "", long_options, nullptr);
    if (code == -1) break;
    switch (code) {
      case kAll:
        explain_options.all = true;
        break;
      case kJson:
        explain_options.json = true;
        break;
      case kDot:
        explain_options.dot_path = optarg;
        break;
      case kAround:
        explain_options.around = distance_value(optarg);
        break;
      case kTimeLimit:
        explain_options.time_limit = seconds_value(optarg);
        break;
      case kVersion:
        printf("pelko++-explain, from %s", version_text);
        finish(0);
      case kHelp:
        print_explain_usage(stdout);
        finish(0);
      default:
        fprintf(stderr, "%s: bad option `%s'\n", program_name,
                word < argc ? argv[word] : argv[argc - 1]);
        reject_command_line();
    }
  }
  if (optind >= argc) {
    fprintf(stderr, "%s: no grammar file given\n", program_name);
    finish(1);
  }
  // Only the first argument that is not an option is taken as the grammar file.
  if (optind + 1 < argc) fprintf(stderr, "%s: warning: extra arguments ignored\n", program_name);
  // around is -1 when not given, so any --around, even 0, requires --dot.
  if (explain_options.around >= 0 && explain_options.dot_path == nullptr) {
    fprintf(stderr, "%s: --around needs --dot\n", program_name);
    reject_command_line();
  }
  options.input_path = argv[optind];
}

void print_explain_usage(FILE* stream) {
  fprintf(stream,
          "Usage: %s [--all] [--json] [--dot FILE [--around N]] [--time-limit SECONDS]\n"
          "       [--version] [--help] grammar-file\n"
          "Explains every conflict of an LALR(1) grammar: how the parser reaches it, an example\n"
          "input with two derivations, and a fix where one exists.\n"
          "  --all             also the conflicts that precedence settled, and how\n"
          "  --json            one JSON document instead of text\n"
          "  --dot FILE        write the automaton as a Graphviz graph to FILE\n"
          "  --around N        with --dot, only the states within N transitions of a conflict\n"
          "  --time-limit S    seconds of example search per conflict (default 1)\n"
          "Exit status: 0 without conflicts beyond %%expect, 1 with them or on a bad grammar,\n"
          "2 when a file cannot be opened.\n",
          program_name);
}
