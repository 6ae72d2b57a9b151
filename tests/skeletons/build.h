// Generating parsers with the repository's skeletons, compiling them and running them in a
// sandbox.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/sandbox.h"

inline std::string source_path(const std::string& name) {
  return std::string(kSourceDir) + "/" + name;
}

inline std::string read_source(const std::string& name) {
  std::ifstream in(source_path(name), std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// Runs pelko++ with the repository's parser and header skeletons.
inline RunResult generate(const Sandbox& box, std::vector<std::string> args,
                          const Environment& env = {}) {
  args.insert(args.begin(),
              {"-S", source_path("skeletons/pelko.cc"), "-H", source_path("skeletons/pelko.h")});
  return box.pelko(args, env);
}

// Compiler words for the languages and standards that generated parsers must build with.
inline const std::vector<std::string> kC = {"gcc", "-std=c99", "-Wall", "-Wextra"};
inline const std::vector<std::string> kCxx = {"g++", "-std=c++17", "-Wall", "-Wextra"};
inline const std::vector<std::string> kSanitize = {"-g", "-fsanitize=address,undefined",
                                                   "-fno-sanitize-recover=undefined"};

inline std::vector<std::string> operator+(std::vector<std::string> a,
                                          const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Generates a parser and compiles a program; succeeds when pelko++ succeeds and the
// compiler neither fails nor prints anything (a warning counts as a failure).
inline testing::AssertionResult builds(const Sandbox& box, const std::vector<std::string>& pelko,
                                       const std::vector<std::string>& compiler) {
  if (!pelko.empty()) {
    RunResult run = generate(box, pelko);
    if (run.status != 0)
      return testing::AssertionFailure() << "pelko++ failed (" << run.status << "):\n" << run.err;
  }
  RunResult run = box.run(compiler);
  if (run.status != 0 || !run.err.empty() || !run.out.empty())
    return testing::AssertionFailure() << "compiler status " << run.status << ":\n"
                                       << run.out << run.err;
  return testing::AssertionSuccess();
}
