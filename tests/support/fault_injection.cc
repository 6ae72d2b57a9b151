#include "support/fault_injection.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// The file a traced call works on: the decoded descriptor "read(3</dir/g.y>, ...", or the
// path argument of "openat(AT_FDCWD, \"b_acXXXXXX\", ...".
std::string file_of(const std::string& line, const std::string& call) {
  char open = call == "openat" ? '"' : '<';
  char close = call == "openat" ? '"' : '>';
  size_t start = line.find(open);
  if (start == std::string::npos) return "";
  size_t end = line.find(close, start + 1);
  std::string path = line.substr(start + 1, end - start - 1);
  return path.substr(path.rfind('/') + 1);
}

// The lines of the trace that are calls of the given kind, in order.
std::vector<std::string> calls_in(const std::string& log, const std::string& call) {
  std::vector<std::string> calls;
  std::ifstream in(log);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(call + "(", 0) == 0) calls.push_back(line);
  return calls;
}

RunResult traced(const Sandbox& box, const std::string& log, const std::vector<std::string>& args,
                 const Fault& fault, const Environment& env, int when) {
  std::vector<std::string> argv = {"strace", "-qq", "-y", "-o", log, "-e", "trace=" + fault.call};
  if (when > 0) {
    argv.push_back("-e");
    argv.push_back("inject=" + fault.call + ":error=" + fault.error +
                   ":when=" + std::to_string(when));
  }
  // bash lets pelko++ be called "pelko++" in its messages, as the user would call it
  argv.insert(argv.end(), {"bash", "-c", "exec -a pelko++ \"$0\" \"$@\"", kPelkoBinary});
  argv.insert(argv.end(), args.begin(), args.end());
  // The leak checker of a sanitized build cannot run under ptrace, and says so on stderr.
  Environment traced_env = env;
  traced_env["ASAN_OPTIONS"] = "detect_leaks=0";
  return box.run(argv, traced_env);
}

}  // namespace

bool fault_injection_available() {
  Sandbox box;
  return box.run({"strace", "-qq", "-o", "/dev/null", "true"}).status == 0;
}

RunResult pelko_with_fault(const Sandbox& box, const std::vector<std::string>& args,
                           const Fault& fault, const Environment& env) {
  Sandbox logs;
  std::string log = logs.path("trace");
  {
    // A rehearsal in a copy, so that the faulty run starts from the files as they are.
    Sandbox rehearsal;
    for (const auto& [name, content] : box.files()) rehearsal.write(name, content);
    traced(rehearsal, log, args, fault, env, 0);
  }
  std::vector<std::string> calls = calls_in(log, fault.call);
  int when = 0;
  for (int i = 0, seen = 0; i < int(calls.size()) && when == 0; ++i)
    if (file_of(calls[i], fault.call).rfind(fault.file, 0) == 0 && ++seen == fault.occurrence)
      when = i + 1;
  if (when == 0) {
    ADD_FAILURE() << "no call " << fault.call << " number " << fault.occurrence << " on "
                  << fault.file;
    return {};
  }
  RunResult result = traced(box, log, args, fault, env, when);
  calls = calls_in(log, fault.call);
  bool hit = int(calls.size()) >= when &&
             file_of(calls[when - 1], fault.call).rfind(fault.file, 0) == 0 &&
             calls[when - 1].find("(INJECTED)") != std::string::npos;
  EXPECT_TRUE(hit) << "the injected failure missed " << fault.file;
  return result;
}
