#!/usr/bin/env python3
"""Writes large grammars for timing pelko++ by hand, each near one of its limits.

    bench/make_grammars.py DIR
    time pelko++ -S empty.c -H empty.h DIR/statements.y

statements  thousands of statement forms: about 24000 states, many shifts
levels      precedence levels written as rules: gotos grow with the square of the levels
chain       a left-recursive chain 10000 nonterminals deep: a large first_derives
contexts    190 contexts of long rule pairs: 32764 states, the most the automaton holds
conflicts   an ambiguous operator grammar resolved by %left and %right
suffixes    32000 token names with one ending: names that hash alike unless every byte counts
references  an action with 100000 references to the end of a 3000-symbol rule
tiny        three rules: a run that costs little more than starting the program
usercode    6000 lines of C in actions and user code, as a checker's grammar carries
sql         250 statement kinds sharing expression and name nonterminals, with 40 keywords
            that are also names: 3568 rules, 6344 states and 119475 table slots, past the
            16-bit table size (%define LARGE_TABLES)

With %define LARGE_TABLES, four times past the limit their families stand near:
statements4x 16000 statement forms: about 96000 states
levels4x    300 precedence levels as rules: four times the gotos
chain4x     a left-recursive chain 40000 nonterminals deep
contexts4x  741 contexts: about 127000 states
suffixes4x  128000 token names with one ending: four times the symbols
"""
import argparse
import os


def statements(count=4000):
    lines = ["%name bench", "%token " + " ".join(f"K{i}" for i in range(count)), "%%",
             "s: s stmt | stmt ;"]
    lines += [f"stmt: K{i} x 'a' y 'b' x ;" for i in range(count)]
    lines += ["x: 'c' | x 'c' ;", "y: x | ;"]
    return lines


def levels(count=150):
    lines = ["%name bench", "%token " + " ".join(f"OP{i}" for i in range(count)), "%%",
             "s: e0 ;"]
    for i in range(count):
        lines.append(f"e{i}: e{i} OP{i} e{i + 1} | e{i + 1} ;")
    lines.append(f"e{count}: 'n' | '(' e0 ')' ;")
    return lines


def chain(count=10000):
    lines = ["%name bench", "%%"]
    lines += [f"a{i}: a{i + 1} 'x' ;" for i in range(count)]
    lines.append(f"a{count}: 'y' ;")
    return lines


def contexts(bodies=20):
    tokens, rules = [], []
    context = 0
    for j in range(bodies):
        for k in range(j + 1, bodies):
            tokens.append(f"T{context}")
            rules.append(f"s: T{context} c{j} | T{context} c{k} ;")
            context += 1
    for f in range(63):
        tokens.append(f"U{f}")
        rules.append(f"s: U{f} ;")
    ys = " 'y'" * 168
    for j in range(bodies):
        tokens.append(f"E{j}")
        rules.append(f"c{j}: 'x'{ys} E{j} ;")
    return ["%name bench", "%token " + " ".join(tokens), "%%"] + rules


def conflicts():
    count = 300
    lines = ["%name bench"]
    lines += [f"%{'left' if i % 2 else 'right'} OP{i}" for i in range(count)]
    lines += ["%%", "e: " + " | ".join(f"e OP{i} e" for i in range(count)) + " | 'n' ;"]
    return lines


def suffixes(count=32000):
    names = [f"T{i}_KEYWORD_TOKEN" for i in range(count)]
    return ["%name bench", "%token " + " ".join(names), "%%",
            "s: " + " | ".join(names[:1000]) + " ;"]


def references():
    count = 3000
    return ["%name bench", "%union { int i; }", "%token <i> a", "%type <i> s", "%%",
            "s:" + " a" * count + " { $$ = " + f"${count} + " * 100000 + "0; } ;"]


def tiny():
    return ["%token NUM", "%%", "sum: sum '+' term | term ;", "term: NUM ;"]


def usercode():
    # 250 statement forms with 4-line actions, then 4700 lines of C after the second "%%":
    # functions with strings, comments and character constants, as a checker's code has.
    count = 250
    lines = ["%{", "#include <stdio.h>", "static int depth;", "%}",
             "%union { int number; const char *text; }",
             "%token <number> NUMBER", "%token <text> NAME",
             "%token " + " ".join(f"K{i}" for i in range(count)), "%type <number> expr",
             "%left '+' '-'", "%left '*' '/'", "%%", "program: program statement | ;"]
    for i in range(count):
        lines += [f"statement: K{i} NAME '=' expr ';'",
                  f"    {{ if ($4 > {i}) fprintf(stderr, \"%s: form {i} (%d)\\n\", $2, $4);",
                  f"      depth += $4 % {i + 7}; /* keep a running total, {i} */",
                  f"      check_form({i}, $2, $4, @1.first_line); }}", "  ;"]
    lines += ["expr: expr '+' expr { $$ = $1 + $3; } | expr '-' expr { $$ = $1 - $3; }",
              "  | expr '*' expr { $$ = $1 * $3; } | expr '/' expr { $$ = $3 ? $1 / $3 : 0; }",
              "  | NUMBER { $$ = $1; } | '(' expr ')' { $$ = $2; } ;", "%%"]
    for f in range(215):
        lines += [f"/* Checks of form {f}: a name may not be reused within {f % 9 + 2} lines. */",
                  f"static int check_{f}(const char *name, int value, int line)", "{",
                  "  int result = 0;",
                  f"  for (int k = 0; k < {f % 13 + 3}; ++k) {{",
                  f"    if (name[k] == '\\0' || name[k] == '\\'') break;",
                  f"    result += (name[k] * {f + 31}) % {f % 17 + 5};",
                  "  }",
                  f"  if (value > {f * 3 + 100} && result % 2 == 0)",
                  f"    fprintf(stderr, \"line %d: %s exceeds {f * 3 + 100} in form {f}\\n\", line, name);",
                  "  // an odd result marks a name that the next form must see",
                  "  return result + value + depth;", "}", ""]
        lines += [f"static const char *message_{f}[] = {{"]
        lines += [f"  \"form {f}, case {c}: expected a value below {c * 10 + f}\"," for c in range(5)]
        lines += ["  0", "};", ""]
    return lines


def sql():
    kinds, clauses, words, clause_words = 250, 5, 40, 40
    lines = ["%name bench", "%define LARGE_TABLES", "%token IDENT NUM STR",
             "%token " + " ".join(f"U{i}" for i in range(words)),
             "%token " + " ".join(f"K{i}" for i in range(kinds)),
             "%token " + " ".join(f"M{i}" for i in range(kinds)),
             "%token " + " ".join(f"C{j}" for j in range(clause_words)),
             "%left OR", "%left AND", "%right NOT", "%nonassoc '=' '<' '>' LIKE",
             "%left '+' '-' CONCAT", "%left '*' '/' '%'", "%right UMINUS",
             "%%", "script: script stmt ';' | stmt ';' ;",
             "stmt: " + " | ".join(f"s{i}" for i in range(kinds)) + " ;"]
    # each kind: a keyword, a name and clauses; a clause's expression may follow a modifier
    # of the kind, so the states that expect an expression differ in one token
    for i in range(kinds):
        lines.append(f"s{i}: K{i} name l{i} ;")
        lines.append(f"l{i}: | l{i} c{i} ;")
        forms = []
        for k in range(clauses):
            j = (i * 7 + k * 11) % clause_words
            forms.append(f"C{j} expr | C{j} M{i} expr")
        lines.append(f"c{i}: " + " | ".join(forms) + " ;")
    # keywords that may also be names, as SQL has hundreds
    lines.append("word: IDENT | " + " | ".join(f"U{i}" for i in range(words)) + " ;")
    lines.append("name: word | name '.' word ;")
    lines += ["expr: expr OR expr | expr AND expr | NOT expr | expr '=' expr | expr '<' expr",
              "  | expr '>' expr | expr LIKE expr | expr '+' expr | expr '-' expr",
              "  | expr CONCAT expr | expr '*' expr | expr '/' expr | expr '%' expr",
              "  | '-' expr %prec UMINUS | primary ;",
              "primary: name | NUM | STR | '(' expr ')' | name '(' args ')' | name '(' ')' ;",
              "args: expr | args ',' expr ;"]
    return lines


def four_times(family, size):
    """The family's grammar at the given size, with LARGE_TABLES."""
    def grammar():
        lines = family(size)
        return lines[:1] + ["%define LARGE_TABLES"] + lines[1:]
    grammar.__name__ = family.__name__ + "4x"
    return grammar


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0],
                                     formatter_class=argparse.RawDescriptionHelpFormatter,
                                     epilog=__doc__.split("\n\n", 1)[1])
    parser.add_argument("directory", nargs="?", default=".")
    directory = parser.parse_args().directory
    os.makedirs(directory, exist_ok=True)
    for family in (statements, levels, chain, contexts, conflicts, suffixes, references, tiny,
                   usercode, sql, four_times(statements, 16000), four_times(levels, 300),
                   four_times(chain, 40000), four_times(contexts, 39),
                   four_times(suffixes, 128000)):
        with open(os.path.join(directory, family.__name__ + ".y"), "w") as out:
            out.write("\n".join(family()) + "\n")


if __name__ == "__main__":
    main()
