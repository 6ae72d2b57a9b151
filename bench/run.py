#!/usr/bin/env python3
"""Times whole runs of pelko++ on the grammars of make_grammars.py, against a baseline.

    bench/run.py [--runs N] [--baseline REF] [--only NAME] [PELKO]
                                                (default PELKO: build/default/pelko++)

Every grammar runs N times (more for runs of a few milliseconds) with the skeletons of
this source tree, once without and once with -v, each run timed by stopwatch.c. The table shows the median wall time of
a whole run, the largest resident size, and, with --baseline, the same for pelko++ built
from the git revision REF in a scratch directory, and the ratio baseline / this build.
Runs of the two builds alternate, so a load that comes and goes hits both alike; each
build runs in a directory of its own.

The floor is an empty statically linked C program, started the same way: no run can be
faster. The output floor of a line is bench/replace.c writing files of the sizes the run
wrote and renaming them over the older ones, as pelko++ does: on ext4 that costs about a
millisecond per megabyte more than writing new files, and the baseline, writing in place,
pays it too. A grammar may end at a size limit with its limit message; what counts is that it
ends quickly and cleanly.
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

# Goals for a whole run on this kind of machine: a small fraction of a second, and
# memory in proportion to the tables. With -v the report of a grammar near the state
# limit runs to tens of megabytes, and writing it is given a second.
SECONDS_GOAL = 0.25
REPORT_SECONDS_GOAL = 1.0
MEGABYTES_GOAL = 64
# A grammar of the size of a large SQL dialect's, past the 16-bit table size, has its own.
GOALS = {"sql": (0.075, REPORT_SECONDS_GOAL, 100)}
# The grammars four times past a 16-bit limit (with LARGE_TABLES) are timed without -v,
# whose report would run to hundreds of megabytes, and have no goal: their times and
# sizes are for the record.
RECORD_ONLY = "4x"
# Runs shorter than this are repeated more often, so that their median is steady.
SHORT_RUN_BUDGET = 0.5
MAX_RUNS = 400

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(HERE)


def build_baseline(ref):
    """pelko++ built from git revision ref; kept under the temporary directory by commit."""
    commit = subprocess.run(["git", "-C", SOURCE, "rev-parse", "--verify", ref + "^{commit}"],
                            check=True, capture_output=True, text=True).stdout.strip()
    scratch = os.path.join(tempfile.gettempdir(), "pelko-bench-" + commit)
    program = os.path.join(scratch, "build", "pelko++")
    if os.path.exists(program):
        return program, commit
    shutil.rmtree(scratch, ignore_errors=True)
    os.makedirs(os.path.join(scratch, "src"))
    archive = subprocess.Popen(["git", "-C", SOURCE, "archive", commit], stdout=subprocess.PIPE)
    subprocess.run(["tar", "-x", "-C", os.path.join(scratch, "src")], stdin=archive.stdout,
                   check=True)
    if archive.wait() != 0:
        sys.exit(f"git archive {ref} failed")
    subprocess.run(["cmake", "-S", os.path.join(scratch, "src"), "-B",
                    os.path.join(scratch, "build"), "-G", "Ninja",
                    "-DCMAKE_BUILD_TYPE=RelWithDebInfo", "-DBUILD_TESTING=OFF"],
                   check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", os.path.join(scratch, "build"), "-j2", "--target",
                    "pelko++"], check=True, stdout=subprocess.DEVNULL)
    return program, commit


def compile_c(directory, name, source):
    """The C program compiled into directory, linked statically when the C library allows
    it; also says which linking it got."""
    program = os.path.join(directory, name)
    for static in (["-static"], []):
        if subprocess.run(["cc", "-O2", *static, "-o", program, source],
                          stderr=subprocess.DEVNULL).returncode == 0:
            return program, "static" if static else "dynamic"
    sys.exit(f"cannot compile {source}")


def run_once(stopwatch, command):
    """Wall time and resident size in MB of one run in the current directory."""
    child = subprocess.run([stopwatch, *command], capture_output=True, text=True, check=True)
    seconds, kilobytes, _ = child.stdout.split()
    return float(seconds), int(kilobytes) / 1024


def measure(stopwatch, commands, directories, runs):
    """Per command, run in its own directory: the median wall time and the largest resident
    size over the runs. Each build replaces only the files it wrote itself, as it would in
    a user's build: freeing files another build just wrote costs a run up to milliseconds."""
    previous = os.getcwd()
    try:
        def timed(k):
            os.chdir(directories[k])
            return run_once(stopwatch, commands[k])

        first = max(timed(k)[0] for k in range(len(commands)))
        runs = min(MAX_RUNS, max(runs, int(SHORT_RUN_BUDGET / max(first, 1e-4))))
        times = [[] for _ in commands]
        sizes = [0.0 for _ in commands]
        for _ in range(runs):
            for k in range(len(commands)):
                seconds, megabytes = timed(k)
                times[k].append(seconds)
                sizes[k] = max(sizes[k], megabytes)
    finally:
        os.chdir(previous)
    return [(statistics.median(t), m) for t, m in zip(times, sizes)]


def own_directory(directory, name, grammar):
    """A directory of its own for one build's runs on the grammar, holding a copy of it."""
    own = os.path.join(directory, name)
    os.makedirs(own, exist_ok=True)
    shutil.copy(os.path.join(directory, grammar), own)
    return own


def output_floor_command(replace, grammar, run_directory, floor_directory):
    """bench/replace.c replacing, in floor_directory, files of the sizes of the files the run
    on grammar wrote in run_directory (those named after it)."""
    command = [replace]
    stem = grammar[:-2]
    for name in sorted(os.listdir(run_directory)):
        if name.startswith(stem + ".") and name != grammar:
            command += [str(os.path.getsize(os.path.join(run_directory, name))),
                        os.path.join(floor_directory, name)]
    return command


def outcome(command, directory):
    """The exit status, the error text, and the rules and states the parser file shows."""
    child = subprocess.run(command, cwd=directory, capture_output=True, text=True)
    rules = states = "-"
    parser = os.path.join(directory, os.path.splitext(command[-1])[0] + ".tab.c")
    if child.returncode == 0 and os.path.exists(parser):
        text = open(parser, encoding="latin-1").read()
        final = re.search(r"#define\tYYFINAL\t\t(\d+)", text)
        lengths = re.search(r"yyr2\[\] = \{([^}]*)\}", text)
        if final:
            states = str(int(final.group(1)) + 1)
        if lengths:
            rules = str(lengths.group(1).count(","))  # element 0 is no rule
    return child.returncode, child.stderr.strip(), rules, states


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("pelko", nargs="?",
                        default=os.path.join(SOURCE, "build", "default", "pelko++"))
    parser.add_argument("--runs", type=int, default=11, help="runs per grammar (default 11)")
    parser.add_argument("--baseline", metavar="REF", help="git revision to compare with")
    parser.add_argument("--only", metavar="NAME", action="append",
                        help="time only this grammar (repeatable), e.g. --only tiny")
    args = parser.parse_args()
    pelko = os.path.abspath(args.pelko)
    baseline = None
    if args.baseline:
        baseline, commit = build_baseline(args.baseline)
        print(f"baseline: {args.baseline} = {commit[:12]}")

    failed = False
    with tempfile.TemporaryDirectory() as directory:
        subprocess.run([sys.executable, os.path.join(HERE, "make_grammars.py"), directory],
                       check=True)
        skeletons = ["-S", os.path.join(SOURCE, "skeletons", "pelko.cc"),
                     "-H", os.path.join(SOURCE, "skeletons", "pelko.h")]
        stopwatch, _ = compile_c(directory, "stopwatch", os.path.join(HERE, "stopwatch.c"))
        replace, _ = compile_c(directory, "replace", os.path.join(HERE, "replace.c"))
        with open(os.path.join(directory, "floor.c"), "w") as out:
            out.write("int main(void) { return 0; }\n")
        floor, linkage = compile_c(directory, "floor", os.path.join(directory, "floor.c"))
        (floor_seconds, _), = measure(stopwatch, [[floor]], [directory], args.runs)
        print(f"floor: an empty {linkage} C program, {floor_seconds * 1000:.2f} ms")
        print(f"{'grammar':<12} {'flags':<5} {'rules':>6} {'states':>6} {'ms':>8} "
              f"{'floors':>7} {'MB':>6} {'out ms':>7}" +
              (f" {'base ms':>8} {'base MB':>7} {'ratio':>6}" if baseline else "") +
              "  outcome")
        grammars = sorted(f for f in os.listdir(directory) if f.endswith(".y"))
        for grammar in (g for g in grammars if not args.only or g[:-2] in args.only):
            record_only = grammar[:-2].endswith(RECORD_ONLY)
            for extra in ([],) if record_only else ([], ["-v"]):
                commands = [[pelko, *skeletons, *extra, grammar]]
                directories = [own_directory(directory, "this", grammar)]
                if baseline:
                    commands.append([baseline, *skeletons, *extra, grammar])
                    directories.append(own_directory(directory, "baseline", grammar))
                status, err, rules, states = outcome(commands[0], directories[0])
                floor_directory = os.path.join(directory, "output-floor")
                shutil.rmtree(floor_directory, ignore_errors=True)
                os.makedirs(floor_directory)
                commands.append(
                    output_floor_command(replace, grammar, directories[0], floor_directory))
                directories.append(floor_directory)
                results = measure(stopwatch, commands, directories, args.runs)
                output_seconds = results[-1][0]
                seconds, megabytes = results[0]
                # a run that stops at a size limit says so and exits with 1
                clean = status == 0 or (status == 1 and ("limit" in err or "maximum" in err))
                seconds_goal, report_goal, megabytes_goal = GOALS.get(
                    grammar[:-2], (SECONDS_GOAL, REPORT_SECONDS_GOAL, MEGABYTES_GOAL))
                goal = report_goal if extra else seconds_goal
                ok = clean and (record_only or (seconds <= goal and megabytes <= megabytes_goal))
                failed |= not ok
                line = (f"{grammar[:-2]:<12} {' '.join(extra):<5} {rules:>6} {states:>6} "
                        f"{seconds * 1000:8.2f} {seconds / floor_seconds:7.2f} {megabytes:6.1f} "
                        f"{output_seconds * 1000:7.2f}")
                if baseline:
                    base_seconds, base_megabytes = results[1]
                    line += (f" {base_seconds * 1000:8.2f} {base_megabytes:7.1f} "
                             f"{base_seconds / seconds:6.2f}")
                text = "parser written" if status == 0 else err
                print(f"{line}  {'' if ok else 'MISSED: '}{text}", flush=True)
    print(f"ms: median of a whole run; floors: that time over the floor's; out ms: the output "
          f"floor, writing files of the run's sizes over older ones; ratio: baseline time over "
          f"this build's.\ngoals: at most {SECONDS_GOAL} s ({REPORT_SECONDS_GOAL} s "
          f"with -v) and {MEGABYTES_GOAL} MB per run; sql: {GOALS['sql'][0]} s and "
          f"{GOALS['sql'][2]} MB; the {RECORD_ONLY} grammars: none")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
