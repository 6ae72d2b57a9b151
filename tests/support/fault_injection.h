// Runs pelko++ with one system call on one file failing, as a failing disk, a full disk or a
// directory that takes no new file would make it fail. strace (Debian package "strace")
// injects the error.
#pragma once

#include <string>
#include <vector>

#include "support/sandbox.h"

struct Fault {
  std::string call;    // the system call that fails: "read", "write", "openat"
  std::string file;    // the file's name, or the start of it: "b_ta" for the tables
  int occurrence = 1;  // which call of that kind on that file fails, from 1
  std::string error;   // "EIO", "ENOSPC", "EACCES"
};

// Whether strace runs and may trace here (a container may forbid ptrace).
bool fault_injection_available();

// Runs pelko++ args twice: first traced in a copy of the sandbox, to learn the place of the
// call among all calls of its kind (the run is the same each time), then in the sandbox
// with that call failing.
// The second run's trace must show the failure on the chosen file, or the test fails.
RunResult pelko_with_fault(const Sandbox& box, const std::vector<std::string>& args,
                           const Fault& fault, const Environment& env = {});
