// Files the run creates and must not leave behind when it ends early: the temporary streams
// and the new versions of the final files before they are renamed into place. Their names
// stand in a fixed table, so that SIGINT, SIGTERM, SIGHUP and SIGPIPE can remove them from a
// signal handler before the process dies by that signal.
#pragma once

#include <string>

// Creates a new file named dir + prefix + six random characters (mkstemp, mode 0600), open
// for reading and writing, and tracks it; the signal handlers are installed on the first
// call. Returns the descriptor and sets name, or returns -1 with errno set.
int create_tracked_file(const std::string& dir, const char* prefix, std::string& name);
// Stops tracking a file that has been renamed into place or removed.
void untrack_file(const std::string& name);
// Removes a tracked file and stops tracking it; an empty name is ignored.
void remove_tracked_file(const std::string& name);
