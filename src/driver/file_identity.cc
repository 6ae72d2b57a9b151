/*
 * Ends the run when an output file would overwrite an input or another output. Each file is
 * reduced to an Identity: device and inode for an existing regular file, a link-followed absolute
 * path for one that is missing, and an uncomparable kind for anything else. check_output_clashes
 * identifies the inputs once, then compares each output with every input and every earlier output,
 * and stops at the first match through finish(1). follow_links resolves symbolic-link chains one
 * readlink at a time.
 */
#include "driver/file_identity.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "driver/diagnostics.h"
#include "driver/finish.h"

namespace {

// A file as far as clashes go: an existing regular file by inode, a missing one by path.
struct Identity {
  // kOther never equals anything, so devices and pipes may be shared.
  enum { kRegular, kMissing, kOther } kind;
  dev_t device = 0;
  ino_t inode = 0;
  std::string resolved;
};

Identity identity_of(int result, const struct stat& status, const std::string& path) {
  if (result == 0) {
    if (!S_ISREG(status.st_mode)) return {Identity::kOther, 0, 0, ""};
    return {Identity::kRegular, status.st_dev, status.st_ino, ""};
  }
  // Errors are ignored; an empty resolved path matches nothing in same_file.
  std::error_code ignored;
  std::filesystem::path absolute = std::filesystem::absolute(follow_links(path), ignored);
  return {Identity::kMissing, 0, 0, std::filesystem::weakly_canonical(absolute, ignored).string()};
}

Identity identify(const RunFile& file) {
  struct stat status;
  // An open stream is checked through its descriptor, so the identity is the file actually being
  // read.
  int result = file.stream != nullptr ? fstat(fileno(file.stream), &status)
                                      : stat(file.path.c_str(), &status);
  return identity_of(result, status, file.path);
}

bool same_file(const Identity& a, const Identity& b) {
  if (a.kind != b.kind || a.kind == Identity::kOther) return false;
  if (a.kind == Identity::kRegular) return a.device == b.device && a.inode == b.inode;
  return !a.resolved.empty() && a.resolved == b.resolved;
}

[[noreturn]] void report_clash(const RunFile& output, const RunFile& other) {
  fprintf(stderr, "%s: the %s %s and the %s %s are the same file\n", program_name, output.role,
          output.path.c_str(), other.role, other.path.c_str());
  finish(1);
}

}  // namespace

std::string follow_links(const std::string& name) {
  std::string path = name;
  // Stopping after 40 hops bounds a link loop; the original name is then returned.
  for (int hops = 0; hops < 40; ++hops) {
    char target[PATH_MAX];
    ssize_t length = readlink(path.c_str(), target, sizeof target);
    if (length < 0) return path;
    // A target that fills the buffer may be cut short, so the name itself is kept.
    if (length == sizeof target) return name;
    std::string next(target, length);
    // A relative target is taken from the link's directory, e.g. link "out/p.c" pointing to "x.c"
    // gives "out/x.c".
    if (next.front() != '/') {
      size_t slash = path.rfind('/');
      if (slash != std::string::npos) next = path.substr(0, slash + 1) + next;
    }
    path = next;
  }
  return name;
}

void check_output_clashes(const std::vector<RunFile>& inputs, const std::vector<RunFile>& outputs) {
  std::vector<Identity> input_identities;
  for (const RunFile& input : inputs) input_identities.push_back(identify(input));
  std::vector<Identity> output_identities;
  for (const RunFile& output : outputs) {
    Identity identity = identify(output);
    for (size_t i = 0; i < inputs.size(); ++i)
      if (same_file(identity, input_identities[i])) report_clash(output, inputs[i]);
    // Each output is compared only with earlier outputs, so each pair is checked once, with the
    // later output named first.
    for (size_t i = 0; i < output_identities.size(); ++i)
      if (same_file(identity, output_identities[i])) report_clash(output, outputs[i]);
    output_identities.push_back(identity);
  }
}
