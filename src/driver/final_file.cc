#include "driver/final_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "driver/file_identity.h"
#include "driver/finish.h"
#include "driver/tracked_files.h"

namespace {

// The permissions and owner that writing in place would have kept or given.
void take_attributes(int descriptor, bool existed, const struct stat& old) {
  if (existed) {
    fchmod(descriptor, old.st_mode & 07777);
    // Only a privileged user can give a file away; others keep it as their own. Giving a
    // file the owner it has changes nothing but its set-user-ID and set-group-ID bits,
    // which the call clears, so it is made only for a mode with those bits.
    struct stat made;
    bool same_owner =
        fstat(descriptor, &made) == 0 && made.st_uid == old.st_uid && made.st_gid == old.st_gid;
    if (!same_owner || (old.st_mode & (S_ISUID | S_ISGID)) != 0) {
      [[maybe_unused]] int given = fchown(descriptor, old.st_uid, old.st_gid);
    }
  } else {
    mode_t mask = umask(0);
    umask(mask);
    fchmod(descriptor, 0666 & ~mask);
  }
}

}  // namespace

FILE* open_final_file(FinalFile& file, const std::string& path, const char* prefix) {
  file.path = path;
  file.target = follow_links(path);
  file.temporary.clear();
  struct stat old;
  bool existed = stat(file.target.c_str(), &old) == 0;
  if (existed && !S_ISREG(old.st_mode)) {
    file.stream = open_or_die(path.c_str(), "w");
    return file.stream;
  }
  size_t slash = file.target.rfind('/');
  std::string dir = slash == std::string::npos ? "" : file.target.substr(0, slash + 1);
  std::string temporary;
  int descriptor = create_tracked_file(dir, prefix, temporary);
  if (descriptor < 0) {
    // A directory that takes no new file may still hold a writable file (or no directory at
    // all): writing in place then does what it can, or reports the final name.
    file.stream = open_or_die(path.c_str(), "w");
    return file.stream;
  }
  file.temporary = temporary;
  take_attributes(descriptor, existed, old);
  file.stream = fdopen(descriptor, "w");
  if (file.stream == nullptr) {
    int saved = errno;
    close(descriptor);
    errno = saved;
    report_file_failure(path.c_str());
  }
  constexpr size_t kBufferSize = 1 << 16;
  file.buffer.reset(new char[kBufferSize]);
  setvbuf(file.stream, file.buffer.get(), _IOFBF, kBufferSize);
  return file.stream;
}

void close_final_file(FinalFile& file) {
  if (file.stream == nullptr) return;
  FILE* stream = file.stream;
  file.stream = nullptr;
  // errno still tells why the failed write failed, or the close tells its own reason
  bool write_failed = ferror(stream) != 0;
  if (fclose(stream) != 0 || write_failed) {
    if (errno == 0) errno = EIO;
    report_file_failure(file.path.c_str());
  }
}

void commit_final_file(FinalFile& file) {
  if (file.temporary.empty()) return;
  // A rename over the older file, not an exchange of names with it: before such a rename
  // ext4 starts writing the new data out, so that a power cut soon after the run leaves the
  // older or the newer file and never an empty one. The rename also frees the older file's
  // blocks, which on a file system mounted with discard waits for the disk: about 0.2 ms
  // for a small file, 2 ms for 2 MB.
  if (rename(file.temporary.c_str(), file.target.c_str()) != 0)
    report_file_failure(file.path.c_str());
  untrack_file(file.temporary);
  file.temporary.clear();
}

void discard_final_file(FinalFile& file) {
  if (file.stream != nullptr) fclose(file.stream);
  file.stream = nullptr;
  remove_tracked_file(file.temporary);
  file.temporary.clear();
}
