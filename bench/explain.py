#!/usr/bin/env python3
"""Times pelko++-explain on grammars with many conflicts.

    bench/explain.py [--runs N] [PELKO_EXPLAIN]     (default: build/default/pelko++-explain)

Goal: a grammar with 100 or more conflicts is fully explained, every conflict with its
example, in under 2 seconds on this kind of machine.

operators   12 binary operators without precedence: 144 ambiguous shift/reduce conflicts
lookahead   60 reduce/reduce conflicts that two tokens of lookahead would settle, and 60
            ambiguous ones between a rule and an empty one
statements  a small language with dangling else, unparenthesised operators, a nullable
            list and declarations that look like expressions
precedence  the same operators as operators, settled by %left and %right, with --all
"""
import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

GOAL_SECONDS = 2.0
HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(HERE)
OPERATORS = ["'+'", "'-'", "'*'", "'/'", "'%'", "'^'", "'&'", "'|'", "'<'", "'>'", "'='", "'!'"]


def operators():
    alternatives = [f"e {op} e" for op in OPERATORS] + ["'n'", "'(' e ')'"]
    return ["%name bench", "%%", "e: " + " | ".join(alternatives) + " ;"]


def lookahead():
    tokens = " ".join(f"T{i} U{i} V{i}" for i in range(60))
    alternatives = [f"a{i} 'x' T{i} | b{i} 'x' U{i} | 'k' c{i}" for i in range(60)]
    lines = ["%name bench", "%token " + tokens, "%%", "s: " + " | ".join(alternatives) + " ;"]
    for i in range(60):
        lines += [f"a{i}: V{i} ;", f"b{i}: V{i} ;", f"c{i}: V{i} d{i} | V{i} ;",
                  f"d{i}: 'y' | ;"]
    return lines


def statements():
    return ["%name bench", "%token IF THEN ELSE WHILE DO ID NUM TYPE", "%%",
            "program: items ;",
            "items: | items item ;",
            "item: decl | stmt ;",
            "decl: TYPE ID ';' | TYPE ID '=' expr ';' | ID ID ';' ;",
            "stmt: expr ';' | IF expr THEN stmt | IF expr THEN stmt ELSE stmt",
            "    | WHILE expr DO stmt | '{' items '}' | ';' ;",
            "expr: expr '+' expr | expr '-' expr | expr '*' expr | expr '/' expr",
            "    | expr '<' expr | expr '=' expr | '-' expr | ID | NUM | '(' expr ')'",
            "    | ID '(' args ')' ;",
            "args: | arglist ;",
            "arglist: expr | arglist ',' expr ;"]


def precedence():
    lines = ["%name bench"]
    lines += [("%left " if i % 2 else "%right ") + op for i, op in enumerate(OPERATORS)]
    return lines + operators()[1:]


GRAMMARS = {"operators": (operators, []), "lookahead": (lookahead, []),
            "statements": (statements, []), "precedence": (precedence, ["--all"])}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("program", nargs="?",
                        default=os.path.join(SOURCE, "build", "default", "pelko++-explain"))
    args = parser.parse_args()
    failed = False
    with tempfile.TemporaryDirectory() as scratch:
        print(f"{'grammar':<12} {'conflicts':>9} {'ambiguous':>9} {'median s':>9}  goal")
        for name, (make, options) in GRAMMARS.items():
            path = os.path.join(scratch, name + ".y")
            with open(path, "w") as grammar:
                grammar.write("\n".join(make()) + "\n")
            times = []
            for _ in range(args.runs):
                start = time.perf_counter()
                run = subprocess.run([args.program, *options, path], capture_output=True,
                                     text=True)
                times.append(time.perf_counter() - start)
                if run.returncode not in (0, 1):
                    sys.exit(f"{name}: status {run.returncode}\n{run.stderr}")
            conflicts = len(re.findall(r"^\S+: state \d+, token", run.stdout, re.M))
            ambiguous = run.stdout.count("the grammar is ambiguous here")
            median = statistics.median(times)
            ok = median < GOAL_SECONDS or conflicts < 100
            failed = failed or not ok
            print(f"{name:<12} {conflicts:>9} {ambiguous:>9} {median:>9.3f}  "
                  f"{'met' if ok else 'MISSED'}")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
