#include "driver/install_dirs.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>

namespace {

std::string running_executable() {
  char buffer[PATH_MAX];
  ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer);
  if (length <= 0 || length == static_cast<ssize_t>(sizeof buffer)) return {};
  return std::string(buffer, length);
}

}  // namespace

std::string default_skeleton(const std::string& compiled_in, const std::string& executable) {
  if (access(compiled_in.c_str(), F_OK) == 0) return compiled_in;
  size_t slash = executable.rfind('/');
  if (slash == std::string::npos) return compiled_in;
  // PELKO_RELATIVE_SKELETON_DIR leads from the installed program's folder to the skeletons;
  // the real path reads better in messages and #line directives than bin/../share.
  std::string installed = executable.substr(0, slash + 1) + PELKO_RELATIVE_SKELETON_DIR "/" +
                          compiled_in.substr(compiled_in.rfind('/') + 1);
  char resolved[PATH_MAX];
  return realpath(installed.c_str(), resolved) != nullptr ? resolved : compiled_in;
}

std::string default_skeleton(const char* compiled_in) {
  return default_skeleton(compiled_in, running_executable());
}
