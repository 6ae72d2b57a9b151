/* replace [SIZE FILE...]: writes SIZE bytes under a new name beside each FILE and
   renames it over FILE, as pelko++ puts its output files in place. bench/run.py times it
   on the sizes of a run's own output files: no run that writes those files safely can be
   faster. On ext4 the rename over an older file starts writing the new data out, and
   freeing the older file's blocks waits for the disk where the file system is mounted with
   discard, so this floor grows with the output, by about a millisecond per megabyte. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static char block[65536];

static int replace(long long size, const char* path) {
  char temporary[4096];
  if (snprintf(temporary, sizeof temporary, "%s.XXXXXX", path) >= (int)sizeof temporary) return -1;
  int descriptor = mkstemp(temporary);
  if (descriptor < 0) return -1;
  for (long long left = size; left > 0;) {
    size_t piece = left < (long long)sizeof block ? (size_t)left : sizeof block;
    if (write(descriptor, block, piece) != (ssize_t)piece) {
      close(descriptor);
      unlink(temporary);
      return -1;
    }
    left -= (long long)piece;
  }
  if (close(descriptor) != 0 || rename(temporary, path) != 0) {
    unlink(temporary);
    return -1;
  }
  return 0;
}

int main(int argc, char** argv) {
  if (argc % 2 == 0) {
    fprintf(stderr, "usage: replace [SIZE FILE...]\n");
    return 2;
  }
  memset(block, 'x', sizeof block);
  for (int k = 1; k < argc; k += 2) {
    if (replace(atoll(argv[k]), argv[k + 1]) != 0) {
      perror(argv[k + 1]);
      return 1;
    }
  }
  return 0;
}
