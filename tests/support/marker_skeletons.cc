/*
 * Puts a grammar and the marker skeletons in a sandbox and runs pelko++ on them.
 */
#include "support/marker_skeletons.h"

RunResult run_grammar(const Sandbox& box, const std::string& grammar,
                      const std::vector<std::string>& extra, const Environment& env) {
  box.write("test.y", grammar);
  // Read from the source tree once per process and then reused by every call.
  static const std::string parser = source_file("tests/support/marker_parser.skel");
  static const std::string header = source_file("tests/support/marker_header.skel");
  box.write("p.skel", parser);
  box.write("h.skel", header);
  std::vector<std::string> args = {"test.y", "-S", "p.skel", "-H", "h.skel"};
  args.insert(args.end(), extra.begin(), extra.end());
  return box.pelko(args, env);
}
