// Which file a name stands for: two names are the same file when they reach the same inode,
// or, for files that do not exist yet, the same resolved path.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// The name with every symbolic link at its end followed; the name itself when it is no link
// or the chain cannot be followed (a loop: opening the name will then report it).
std::string follow_links(const std::string& name);

// A file the run reads (stream set) or will write (stream null), with the words that name
// its role in a message, e.g. "grammar file".
struct RunFile {
  const char* role;
  std::string path;
  FILE* stream = nullptr;
};

// Ends the run with status 1 when an output is an input or another output as a file. Only
// regular files and names of files still to be made can clash: two outputs may share a
// device or a pipe, such as /dev/null.
void check_output_clashes(const std::vector<RunFile>& inputs, const std::vector<RunFile>& outputs);
