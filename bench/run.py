#!/usr/bin/env python3
"""Times pelko++ on the large grammars of make_grammars.py and checks the goals.

    bench/run.py [PELKO]      (default: build/default/pelko++)

Each grammar runs five times with empty skeletons, once more with -v; the best wall
time and the largest resident size count. A grammar may end at a size limit with its
limit message; what counts is that it ends quickly and cleanly.
"""
import os
import subprocess
import sys
import tempfile
import time

# Goals for a whole run on this kind of machine: a small fraction of a second, and
# memory in proportion to the tables. With -v the report of a grammar near the state
# limit runs to tens of megabytes, and writing it is given a second.
SECONDS_GOAL = 0.25
REPORT_SECONDS_GOAL = 1.0
MEGABYTES_GOAL = 64
RUNS = 5

HERE = os.path.dirname(os.path.abspath(__file__))


def measure(pelko, directory, grammar, extra):
    """Best wall time of RUNS runs, the largest resident size in MB, and the last outcome."""
    best, megabytes = None, 0.0
    for _ in range(RUNS):
        start = time.perf_counter()
        child = subprocess.Popen([pelko, "-S", "empty.c", "-H", "empty.h", *extra, grammar],
                                 cwd=directory, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                 text=True)
        err = child.stderr.read()
        _, status, usage = os.wait4(child.pid, 0)
        elapsed = time.perf_counter() - start
        best = elapsed if best is None else min(best, elapsed)
        megabytes = max(megabytes, usage.ru_maxrss / 1024)
    return best, megabytes, os.waitstatus_to_exitcode(status), err.strip()


def main():
    pelko = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                            os.path.join(HERE, "..", "build", "default", "pelko++"))
    failed = False
    with tempfile.TemporaryDirectory() as directory:
        subprocess.run([sys.executable, os.path.join(HERE, "make_grammars.py"), directory],
                       check=True)
        for name in ("empty.c", "empty.h"):
            open(os.path.join(directory, name), "w").close()
        print(f"{'grammar':<12} {'flags':<5} {'seconds':>8} {'MB':>6}  outcome")
        for grammar in sorted(f for f in os.listdir(directory) if f.endswith(".y")):
            for extra in ([], ["-v"]):
                seconds, megabytes, status, err = measure(pelko, directory, grammar, extra)
                outcome = "parser written" if status == 0 else err
                # a run that stops at a size limit says so and exits with 1
                clean = status == 0 or (status == 1 and ("limit" in err or "maximum" in err))
                goal = REPORT_SECONDS_GOAL if extra else SECONDS_GOAL
                ok = clean and seconds <= goal and megabytes <= MEGABYTES_GOAL
                failed |= not ok
                print(f"{grammar:<12} {' '.join(extra):<5} {seconds:8.3f} {megabytes:6.1f}  "
                      f"{'' if ok else 'MISSED: '}{outcome}")
    print(f"goals: at most {SECONDS_GOAL} s ({REPORT_SECONDS_GOAL} s with -v) and "
          f"{MEGABYTES_GOAL} MB per run")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
