// A file the run hands to the user: the parser, header and report files, and the semantic
// parser's .sth and .guc files. A regular file, or one that does not exist yet, is written
// under a temporary name in its own directory and renamed over the final name only once it
// is complete, so a run that fails, or is interrupted, leaves the older file as it was.
// Other targets (a terminal, a pipe, /dev/null) are written directly. When the final name is
// a symbolic link, the file it leads to is replaced and the link stays.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

struct FinalFile {
  std::string path;        // the name the user sees in messages and #line directives
  std::string target;      // path with symbolic links followed: the file that is replaced
  std::string temporary;   // the new file until it is renamed; empty when written directly
  FILE* stream = nullptr;  // open from open_final_file until close_final_file
  // The stream's buffer. The report comes in many short lines, and with stdio's 4 KB a large
  // one took thousands of write calls, each several microseconds on ext4. It is taken from
  // the heap uncleared, where memory the analysis freed is already mapped.
  std::unique_ptr<char[]> buffer;
};

// Opens a new version of the file for writing and returns its stream; its temporary name
// starts with prefix. On failure prints the final name in the perror form and finishes with
// status 2.
FILE* open_final_file(FinalFile& file, const std::string& path, const char* prefix);
// Closes the stream if it is open; a write error, one that buffering hid until now included,
// prints the final name and finishes with status 2.
void close_final_file(FinalFile& file);
// Renames the complete new version over the final name.
void commit_final_file(FinalFile& file);
// Closes the stream if it is open and removes the new version; the older file stays.
void discard_final_file(FinalFile& file);
