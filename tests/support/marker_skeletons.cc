#include "support/marker_skeletons.h"

const char* const kMarkerParserSkeleton =
    "[P1 @]\n$[P2]\n$[P3]\n$[P4]\n$[P5]\n$[P6]\n$[P7]\n$[P8]\n$[P9]\n$[P10]\n$[P11]\n$[P12]\n";
const char* const kMarkerHeaderSkeleton =
    "[H1 @]\n$[H2]\n$[H3]\n$[H4]\n$[H5]\n$[H6]\n$[H7]\n$[H8]\n$[H9]\n";

RunResult run_grammar(const Sandbox& box, const std::string& grammar,
                      const std::vector<std::string>& extra, const Environment& env) {
  box.write("test.y", grammar);
  box.write("p.skel", kMarkerParserSkeleton);
  box.write("h.skel", kMarkerHeaderSkeleton);
  std::vector<std::string> args = {"test.y", "-S", "p.skel", "-H", "h.skel"};
  args.insert(args.end(), extra.begin(), extra.end());
  return box.pelko(args, env);
}
