#!/usr/bin/env python3
"""Times generated parsers on a long token stream, in C and as a parser class.

    bench/parse_speed.py [--pelko PELKO] [--against REV_OR_FILE] [--tokens N] [--runs N]

Two grammars without actions (a C-like language whose expression levels are rules, and a
statement language whose operators have precedences) are generated with the repository's
skeletons and compiled with gcc -O2 (C) and g++ -O2 (a parser class with an int value).
Each program builds its token array before the clock starts, then times only yyparse over
the whole array; the best of the runs counts.  With --against, the same grammars are also
built from an older parser skeleton (a git revision such as main, or a file), so a change
to the skeleton can be measured against it on the same machine.
"""
import argparse
import os
import random
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

# Token numbers shared by the grammars and the token generators below.
NAMED_TOKENS = ["IDENT", "NUMBER", "STRING", "INT", "CHAR", "VOID", "IF", "ELSE", "WHILE", "FOR",
                "RETURN", "BREAK", "CONTINUE", "EQ", "NE", "LE", "GE", "AND", "OR", "INC", "DEC",
                "SHL", "SHR", "ASSIGN_OP", "PRINT", "THEN", "END", "DO", "BEGIN", "CALL", "NOT"]
TOKEN = {name: 300 + i for i, name in enumerate(NAMED_TOKENS)}

C_LIKE_RULES = r"""
%nonassoc LOWER_THAN_ELSE
%nonassoc ELSE
%%
program: /* empty */ | program external ;
external: function | declaration ;
function: type IDENT '(' params ')' compound ;
params: /* empty */ | param_list ;
param_list: param | param_list ',' param ;
param: type IDENT | type '*' IDENT ;
declaration: type declarators ';' ;
declarators: declarator | declarators ',' declarator ;
declarator: IDENT | '*' IDENT | IDENT '=' assignment | IDENT '[' NUMBER ']' ;
type: INT | CHAR | VOID ;
compound: '{' items '}' ;
items: /* empty */ | items item ;
item: declaration | statement ;
statement: compound
         | expression ';'
         | ';'
         | IF '(' expression ')' statement %prec LOWER_THAN_ELSE
         | IF '(' expression ')' statement ELSE statement
         | WHILE '(' expression ')' statement
         | FOR '(' opt_expression ';' opt_expression ';' opt_expression ')' statement
         | RETURN opt_expression ';'
         | BREAK ';'
         | CONTINUE ';'
         ;
opt_expression: /* empty */ | expression ;
expression: assignment | expression ',' assignment ;
assignment: conditional | unary '=' assignment | unary ASSIGN_OP assignment ;
conditional: logical_or | logical_or '?' expression ':' conditional ;
logical_or: logical_and | logical_or OR logical_and ;
logical_and: bit_or | logical_and AND bit_or ;
bit_or: bit_xor | bit_or '|' bit_xor ;
bit_xor: bit_and | bit_xor '^' bit_and ;
bit_and: equality | bit_and '&' equality ;
equality: relational | equality EQ relational | equality NE relational ;
relational: shift | relational '<' shift | relational '>' shift
          | relational LE shift | relational GE shift ;
shift: additive | shift SHL additive | shift SHR additive ;
additive: multiplicative | additive '+' multiplicative | additive '-' multiplicative ;
multiplicative: unary | multiplicative '*' unary | multiplicative '/' unary
              | multiplicative '%' unary ;
unary: postfix | '-' unary | '!' unary | '*' unary | '&' unary | INC unary | DEC unary ;
postfix: primary | postfix '[' expression ']' | postfix '(' arguments ')' | postfix INC
       | postfix DEC ;
arguments: /* empty */ | argument_list ;
argument_list: assignment | argument_list ',' assignment ;
primary: IDENT | NUMBER | STRING | '(' expression ')' ;
%%
"""

STATEMENT_RULES = r"""
%left OR
%left AND
%right NOT
%left '<' '>' EQ NE LE GE
%left '+' '-'
%left '*' '/' '%'
%right UMINUS
%%
program: /* empty */ | program statement ;
statement: IDENT '=' expression ';'
         | PRINT expression ';'
         | IF expression THEN statements END
         | IF expression THEN statements ELSE statements END
         | WHILE expression DO statements END
         | BEGIN statements END
         | CALL IDENT '(' arguments ')' ';'
         ;
statements: /* empty */ | statements statement ;
expression: expression '+' expression | expression '-' expression
          | expression '*' expression | expression '/' expression | expression '%' expression
          | expression '<' expression | expression '>' expression | expression EQ expression
          | expression NE expression | expression LE expression | expression GE expression
          | expression AND expression | expression OR expression
          | NOT expression | '-' expression %prec UMINUS
          | '(' expression ')' | IDENT | NUMBER | IDENT '(' arguments ')'
          ;
arguments: /* empty */ | argument_list ;
argument_list: expression | argument_list ',' expression ;
%%
"""


def t(token):
    return TOKEN[token] if token in TOKEN else ord(token)


class CLike:
    """Random sentences of the C-like grammar, as token lists."""

    def __init__(self, rng):
        self.rng = rng

    def unit(self):
        if self.rng.random() < 0.3:
            return self.declaration()
        params = []
        for i in range(self.rng.randint(0, 3)):
            params += ([","] if i else []) + [self.type(), "IDENT"]
        return [self.type(), "IDENT", "("] + params + [")"] + self.compound(3)

    def type(self):
        return self.rng.choice(["INT", "CHAR", "VOID"])

    def declaration(self):
        out = [self.type()]
        for i in range(self.rng.randint(1, 3)):
            out += [","] if i else []
            kind = self.rng.randint(0, 3)
            out += (["IDENT"], ["*", "IDENT"], ["IDENT", "="] + self.expression(2),
                    ["IDENT", "[", "NUMBER", "]"])[kind]
        return out + [";"]

    def compound(self, depth):
        out = ["{"]
        for _ in range(self.rng.randint(1, 5)):
            out += self.declaration() if self.rng.random() < 0.2 else self.statement(depth - 1)
        return out + ["}"]

    def statement(self, depth):
        kind = self.rng.randint(0, 9) if depth > 0 else self.rng.choice([1, 1, 1, 2, 7])
        e = self.expression
        s = self.statement
        return [
            lambda: self.compound(depth),
            lambda: e(3) + [";"],
            lambda: [";"],
            lambda: ["IF", "("] + e(3) + [")"] + s(depth - 1),
            lambda: ["IF", "("] + e(3) + [")"] + s(depth - 1) + ["ELSE"] + s(depth - 1),
            lambda: ["WHILE", "("] + e(3) + [")"] + s(depth - 1),
            lambda: ["FOR", "("] + e(2) + [";"] + e(2) + [";"] + e(2) + [")"] + s(depth - 1),
            lambda: ["RETURN"] + e(3) + [";"],
            lambda: ["BREAK", ";"],
            lambda: ["CONTINUE", ";"],
        ][kind]()

    def expression(self, depth):
        if depth <= 0 or self.rng.random() < 0.35:
            return self.operand(depth)
        op = self.rng.choice(["=", "ASSIGN_OP", "OR", "AND", "|", "^", "&", "EQ", "NE", "<", ">",
                              "LE", "GE", "SHL", "SHR", "+", "-", "*", "/", "%", "+", "*", "+"])
        left = ["IDENT"] if op in ("=", "ASSIGN_OP") else self.operand(depth - 1)
        return left + [op] + ["("] + self.expression(depth - 1) + [")"]

    def operand(self, depth):
        kind = self.rng.randint(0, 7)
        if kind == 0 and depth > 0:
            return ["IDENT", "("] + self.expression(depth - 1) + [",", "NUMBER", ")"]
        if kind == 1 and depth > 0:
            return ["IDENT", "["] + self.expression(depth - 1) + ["]"]
        if kind == 2:
            return [self.rng.choice(["-", "!", "*", "INC"]), "IDENT"]
        if kind == 3:
            return ["IDENT", "INC"]
        return [self.rng.choice(["IDENT", "IDENT", "NUMBER", "STRING"])]


class Statements:
    """Random sentences of the statement language, as token lists."""

    def __init__(self, rng):
        self.rng = rng

    def unit(self):
        return self.statement(3)

    def statements(self, depth):
        out = []
        for _ in range(self.rng.randint(0, 4)):
            out += self.statement(depth - 1)
        return out

    def statement(self, depth):
        kind = self.rng.randint(0, 6) if depth > 0 else self.rng.choice([0, 1, 6])
        e = self.expression
        ss = self.statements
        return [
            lambda: ["IDENT", "="] + e(3) + [";"],
            lambda: ["PRINT"] + e(3) + [";"],
            lambda: ["IF"] + e(2) + ["THEN"] + ss(depth) + ["END"],
            lambda: ["IF"] + e(2) + ["THEN"] + ss(depth) + ["ELSE"] + ss(depth) + ["END"],
            lambda: ["WHILE"] + e(2) + ["DO"] + ss(depth) + ["END"],
            lambda: ["BEGIN"] + ss(depth) + ["END"],
            lambda: ["CALL", "IDENT", "("] + e(2) + [",", "NUMBER", ")", ";"],
        ][kind]()

    def expression(self, depth):
        if depth <= 0 or self.rng.random() < 0.3:
            kind = self.rng.randint(0, 5)
            if kind == 0 and depth > 0:
                return ["IDENT", "("] + self.expression(depth - 1) + [")"]
            if kind == 1:
                return [self.rng.choice(["-", "NOT"]), "IDENT"]
            return [self.rng.choice(["IDENT", "NUMBER"])]
        op = self.rng.choice(["+", "-", "*", "/", "%", "<", "EQ", "LE", "AND", "OR", "+", "*"])
        if self.rng.random() < 0.3:
            return ["("] + self.expression(depth - 1) + [op] + self.expression(depth - 1) + [")"]
        return self.expression(depth - 1) + [op] + self.expression(0)


GRAMMARS = [("c-like", C_LIKE_RULES, CLike), ("statements", STATEMENT_RULES, Statements)]

# The token chunk is repeated until the stream is long enough; the top rule of each grammar
# is a list, so any number of repetitions is a sentence.
DRIVER = r"""
#include <time.h>
static const int bench_chunk[] = {CHUNK};
static int *bench_tokens;
static const int *bench_next;

static void bench_fill(long count)
{
  long n = (long) (sizeof bench_chunk / sizeof bench_chunk[0]);
  long i;
  bench_tokens = (int *) malloc((size_t) (count + 1) * sizeof *bench_tokens);
  for (i = 0; i + n <= count; i += n)
    memcpy(bench_tokens + i, bench_chunk, sizeof bench_chunk);
  bench_tokens[i] = 0;
  printf("%ld\n", i);
}

static double bench_now(void)
{
  struct timespec now;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return (double) now.tv_sec + (double) now.tv_nsec * 1e-9;
}
"""

C_MAIN = r"""
int yylex(void) { return *bench_next++; }
void yyerror(const char *message) { printf("%s\n", message); exit(1); }
int main(int argc, char **argv)
{
  int run;
  bench_fill(atol(argv[1]));
  for (run = 0; run < atoi(argv[2]); run++)
  {
    double start;
    bench_next = bench_tokens;
    start = bench_now();
    if (yyparse() != 0)
      return 1;
    printf("%.6f\n", bench_now() - start);
  }
  return 0;
}
"""

CLASS_MAIN = r"""
int main(int argc, char **argv)
{
  bench_fill(atol(argv[1]));
  for (int run = 0; run < atoi(argv[2]); run++)
  {
    Bench parser;
    bench_next = bench_tokens;
    double start = bench_now();
    if (parser.yyparse() != 0)
      return 1;
    printf("%.6f\n", bench_now() - start);
  }
  return 0;
}
"""


def declarations(mode):
    tokens = "".join(f"%token {name} {number}\n" for name, number in TOKEN.items())
    head = "%{\n#include <stdio.h>\n#include <stdlib.h>\n#include <string.h>\n%}\n"
    if mode == "class":
        head += ("%name Bench\n"
                 "%define LEX_BODY { return *bench_next++; }\n"
                 "%define ERROR_BODY { std::printf(\"%s\\n\", yymessage); std::exit(1); }\n"
                 "%header{\nstatic const int *bench_next;\n%}\n")
    return head + tokens


def build(pelko, skeleton, directory, name, rules, chunk, mode):
    """Writes and compiles one grammar with one skeleton; returns the program's path."""
    base = os.path.join(directory, f"{name}-{mode}-{os.path.basename(skeleton)}")
    driver = DRIVER.replace("CHUNK", ",".join(str(t(token)) for token in chunk))
    if mode == "class":
        driver = driver.replace("static const int *bench_next;\n", "")
    grammar = declarations(mode) + rules + driver + (CLASS_MAIN if mode == "class" else C_MAIN)
    with open(base + ".y", "w") as out:
        out.write(grammar)
    source = base + (".cc" if mode == "class" else ".c")
    # stderr holds only the notice about the default parser name
    subprocess.run([pelko, "-l", "-S", skeleton, "-H", os.path.join(ROOT, "skeletons", "pelko.h"),
                    "-o", source, base + ".y"], check=True, stderr=subprocess.DEVNULL)
    compiler = ["g++", "-std=c++17"] if mode == "class" else ["gcc", "-std=c99", "-D_POSIX_C_SOURCE=200809L"]
    subprocess.run(compiler + ["-O2", "-o", base, source], check=True)
    return base


def measure(program, tokens, runs):
    out = subprocess.run([program, str(tokens), str(runs)], check=True, capture_output=True,
                         text=True).stdout.split()
    return int(out[0]) / min(float(seconds) for seconds in out[1:])


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--pelko", default=os.path.join(ROOT, "build", "default", "pelko++"))
    parser.add_argument("--against", help="an older parser skeleton: a git revision or a file")
    parser.add_argument("--tokens", type=int, default=10_000_000)
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    pelko = os.path.abspath(args.pelko)
    with tempfile.TemporaryDirectory() as directory:
        skeletons = [("this", os.path.join(ROOT, "skeletons", "pelko.cc"))]
        if args.against:
            older = os.path.join(directory, "older.cc")
            if os.path.isfile(args.against):
                with open(args.against) as source, open(older, "w") as out:
                    out.write(source.read())
            else:
                with open(older, "w") as out:
                    subprocess.run(["git", "-C", ROOT, "show", f"{args.against}:skeletons/pelko.cc"],
                                   stdout=out, check=True)
            skeletons.append(("older", older))
        print(f"{'grammar':<11} {'mode':<6} {'skeleton':<10} {'Mtokens/s':>10} {'vs C':>6}"
              f"{'  vs older' if args.against else ''}")
        for name, rules, generator in GRAMMARS:
            rng = random.Random(1)
            chunk = []
            while len(chunk) < 20000:
                chunk += generator(rng).unit()
            speeds = {}
            for mode in ("c", "class"):
                for label, skeleton in skeletons:
                    program = build(pelko, skeleton, directory, name, rules, chunk, mode)
                    speeds[mode, label] = measure(program, args.tokens, args.runs)
            for mode in ("c", "class"):
                for label, _ in skeletons:
                    speed = speeds[mode, label]
                    line = (f"{name:<11} {mode:<6} {label:<10} {speed / 1e6:10.1f} "
                            f"{speed / speeds['c', label]:6.2f}")
                    if args.against:
                        line += f"  {speed / speeds[mode, 'older']:8.2f}"
                    print(line)
    return 0


if __name__ == "__main__":
    sys.exit(main())
