// A fresh directory to run pelko++ (or a compiler, or a generated parser) in, with the
// files a test puts there and the files the run leaves behind.
#pragma once

#include <map>
#include <string>
#include <vector>

// The pelko++ under test and the source tree (skeletons, examples).
inline constexpr const char* kPelkoBinary = PELKO_BINARY;
inline constexpr const char* kExplainBinary = PELKO_EXPLAIN_BINARY;
inline constexpr const char* kSourceDir = PELKO_SOURCE_DIR;

// The bytes of a file of the source tree, by its path from the tree's top.
std::string source_file(const std::string& path);

struct RunResult {
  int status = 0;  // exit status; 128 + the signal number when a signal ended the process
  std::string out;
  std::string err;
};

using Environment = std::map<std::string, std::string>;

class Sandbox {
 public:
  Sandbox();
  ~Sandbox();
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;

  const std::string& dir() const { return dir_; }
  // Absolute path of a file in the sandbox.
  std::string path(const std::string& name) const { return dir_ + "/" + name; }

  // Writes a file, creating the folders on its path.
  void write(const std::string& name, const std::string& content) const;
  std::string read(const std::string& name) const;
  bool exists(const std::string& name) const;
  // Every regular file below the sandbox, by path relative to it.
  std::map<std::string, std::string> files() const;
  // The temporary files of pelko++ found in the sandbox: the streams (b_ac..., b_at...,
  // b_ta..., b_de...) and the new versions of final files (b_re..., b_st..., b_gu...,
  // b_pa..., b_he...).
  std::vector<std::string> leftover_temporaries() const;

  // Runs a program inside the sandbox with only PATH and the given variables set, and
  // input on its standard input. A run that takes over a minute is killed.
  RunResult run(const std::vector<std::string>& argv, const Environment& env = {},
                const std::string& input = "") const;
  // Runs the built pelko++, named "pelko++" in its own argv[0].
  RunResult pelko(const std::vector<std::string>& args, const Environment& env = {}) const;
  // Runs the built pelko++-explain, named "pelko++-explain" in its own argv[0].
  RunResult explain(const std::vector<std::string>& args) const;

 private:
  RunResult run_as(const std::string& program, const std::vector<std::string>& argv,
                   const Environment& env, const std::string& input) const;

  std::string dir_;
};
