/* Runs a command once with its output discarded and prints its wall time in seconds, its
   peak resident size in kilobytes and its wait status. bench/run.py times every run
   through this small static program, so neither the interpreter's cost of starting a
   process nor its memory enters the figures. */
#include <fcntl.h>
#include <stdio.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: stopwatch PROGRAM [ARGUMENT...]\n");
    return 2;
  }
  int null = open("/dev/null", O_WRONLY);
  struct timespec start, end;
  clock_gettime(CLOCK_MONOTONIC, &start);
  pid_t child = fork();
  if (child == 0) {
    dup2(null, 1);
    dup2(null, 2);
    execv(argv[1], argv + 1);
    _exit(127);
  }
  int status = 0;
  struct rusage usage;
  if (child < 0 || wait4(child, &status, 0, &usage) < 0) {
    perror("stopwatch");
    return 2;
  }
  clock_gettime(CLOCK_MONOTONIC, &end);
  printf("%.9f %ld %d\n", (end.tv_sec - start.tv_sec) + (end.tv_nsec - start.tv_nsec) / 1e9,
         usage.ru_maxrss, status);
  return 0;
}
