#include "driver/tracked_files.h"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// The signals that end a run from outside and that a handler may catch.
const int kCleanupSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

// A handler may read the table at any moment: a slot's name is complete before `used` is
// set, and `used` is cleared before the name is touched again.
// The names live on the heap, sized to fit: nine buffers of PATH_MAX would be nine pages
// for the process to touch.
struct Slot {
  volatile sig_atomic_t used = 0;
  std::unique_ptr<char[]> name;
};
// Four temporary streams and five final files (report, .sth, .guc, parser, header) are
// the most a run holds at once.
Slot slots[9];

bool handlers_installed = false;

extern "C" void remove_and_die(int signal) {
  for (const Slot& slot : slots)
    if (slot.used) unlink(slot.name.get());
  // SA_RESETHAND has restored the default action; the signal stays blocked until this
  // handler returns and then ends the process as if nothing had caught it.
  raise(signal);
}

sigset_t cleanup_signal_set() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : kCleanupSignals) sigaddset(&set, signal);
  return set;
}

// A signal that the caller had ignored stays ignored (nohup, a background job).
void install_handlers() {
  handlers_installed = true;
  struct sigaction action = {};
  action.sa_handler = remove_and_die;
  action.sa_mask = cleanup_signal_set();
  action.sa_flags = SA_RESETHAND;
  for (int signal : kCleanupSignals) {
    struct sigaction old;
    if (sigaction(signal, nullptr, &old) == 0 && old.sa_handler != SIG_IGN)
      sigaction(signal, &action, nullptr);
  }
}

Slot* find_slot(const std::string& name) {
  for (Slot& slot : slots)
    if (slot.used && name == slot.name.get()) return &slot;
  return nullptr;
}

}  // namespace

int create_tracked_file(const std::string& dir, const char* prefix, std::string& name) {
  std::string pattern = dir + prefix + "XXXXXX";
  Slot* free_slot = nullptr;
  for (Slot& slot : slots)
    if (!slot.used) free_slot = &slot;
  if (free_slot == nullptr || pattern.size() >= PATH_MAX) {
    errno = ENAMETOOLONG;
    return -1;
  }
  if (!handlers_installed) install_handlers();
  free_slot->name = std::make_unique_for_overwrite<char[]>(pattern.size() + 1);
  // No signal may come between the file's creation and its entry in the table.
  sigset_t block = cleanup_signal_set(), saved;
  sigprocmask(SIG_BLOCK, &block, &saved);
  int descriptor = mkstemp(pattern.data());
  int error = errno;
  if (descriptor >= 0) {
    memcpy(free_slot->name.get(), pattern.c_str(), pattern.size() + 1);
    free_slot->used = 1;
  }
  sigprocmask(SIG_SETMASK, &saved, nullptr);
  name = pattern;
  errno = error;
  return descriptor;
}

void untrack_file(const std::string& name) {
  if (Slot* slot = find_slot(name)) slot->used = 0;
}

void remove_tracked_file(const std::string& name) {
  if (name.empty()) return;
  untrack_file(name);
  remove(name.c_str());
}
