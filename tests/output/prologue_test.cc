// The prologue of the parser and header files: banner, skeleton sections 1 to 5, the
// text the declarations copy and the macros that options and declarations call for.
#include "output/prologue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/file_paths.h"
#include "driver/files.h"
#include "driver/options.h"
#include "reader/grammar.h"
#include "reader/naming.h"
#include "reader/rules.h"
#include "support/case_names.h"
#include "support/load_grammar.h"
#include "support/marker_skeletons.h"
#include "support/sandbox.h"

namespace {

// Expected banner that follows the guard line of the parser file: a blank line, a comment naming
// test.y, a blank line, the version comment built from version_text, and a closing blank line.
std::string banner() {
  return std::string("\n/*  A Pelko++ parser, made from test.y  */\n\n") +
         " /* with Pelko++ version " + version_text + "  */\n\n";
}

// The parser file up to its token definitions (what follows belongs to later stages).
std::string parser_prologue(const Sandbox& box) {
  std::string text = box.read("test.tab.c");
  // The prologue ends at the first "[P6]\n" marker; if the marker is absent the whole file comes
  // back, so a missing section 6 shows up as surplus text in the comparison.
  size_t end = text.find("[P6]\n");
  return end == std::string::npos ? text : text.substr(0, end);
}

// Same cut as parser_prologue, for the header file and its "[H6]\n" marker.
std::string header_prologue(const Sandbox& box) {
  std::string text = box.read("test.tab.h");
  size_t end = text.find("[H6]\n");
  return end == std::string::npos ? text : text.substr(0, end);
}

// One row of the table: the grammar source, extra command-line arguments, and the expected text of
// each output after the fixed guard lines and banner that InterleaveSectionsAndMacros puts in
// front of it.
struct Prologue {
  std::string grammar;
  std::vector<std::string> args;  // -l is always given
  std::string parser;             // after the guard line and the banner, up to [P6]
  std::string header;             // after the guard lines, up to [H6]; "" without -d
};

// Holds no state of its own; each test reads its row through GetParam.
class Prologues : public testing::TestWithParam<Prologue> {};

TEST_P(Prologues, InterleaveSectionsAndMacros) {
  const Prologue& row = GetParam();
  Sandbox box;
  std::vector<std::string> args = row.args;
  // -l is appended to every row so the expected texts carry no #line directives; LineDirectives
  // covers the form without it.
  args.push_back("-l");
  RunResult run = run_grammar(box, row.grammar, args);
  // ASSERT stops the test before the output files are read when the run failed, and prints the
  // tool's error text.
  ASSERT_EQ(run.status, 0) << run.err;
  // The parser file always opens with the guard define and the banner, whatever the options.
  EXPECT_EQ(parser_prologue(box), "#define YY_calc_h_included\n" + banner() + row.parser);
  // An empty expected header stands for a run without -d, and then no header file may be written
  // at all.
  if (row.header.empty()) {
    EXPECT_FALSE(box.exists("test.tab.h"));
  } else {
    EXPECT_EQ(header_prologue(box),
              "#ifndef YY_calc_h_included\n#define YY_calc_h_included\n" + row.header);
  }
}

// Minimal rules section with one rule, appended to grammars whose declarations are the subject of
// a row.
const std::string kRules = "%%\ns: A;\n";

// Rows vary one declaration or option at a time; test names come from each row's grammar text
// through named_by.
INSTANTIATE_TEST_SUITE_P(
    Output, Prologues,
    testing::Values(
        // section 1 is copied before %name is read
        Prologue{"%name calc\n%token A\n" + kRules, {}, "[P1 parse]\n[P2]\n[P3]\n[P4]\n[P5]\n", ""},
        Prologue{"%name calc\n%token A\n" + kRules,
                 {"-d"},
                 "[P1 parse]\n[P2]\n[P3]\n[P4]\n[P5]\n",
                 "[H1 parse]\n[H2]\n[H3]\n[H4]\n[H5]\n"},
        Prologue{"%name calc\n%pure_parser\n%token A\n" + kRules,
                 {"-d"},
                 "[P1 parse]\n[P2]\n#define YY_calc_PURE 1\n[P3]\n[P4]\n[P5]\n",
                 "[H1 parse]\n[H2]\n#define YY_calc_PURE 1\n\n[H3]\n[H4]\n[H5]\n"},
        Prologue{"%name calc\n%pure_parser\n%token A\n" + kRules,
                 {},
                 "[P1 parse]\n[P2]\n#define YY_calc_PURE 1\n[P3]\n[P4]\n[P5]\n",
                 ""},
        Prologue{"%name calc\n%token A\n" + kRules,
                 {"-t"},
                 "[P1 parse]\n[P2]\n[P3]\n[P4]\n#define YY_calc_DEBUG 1\n[P5]\n",
                 ""},
        Prologue{"%name calc\n%token A\n" + kRules,
                 {"-p", "xx", "-t", "-d"},
                 "[P1 parse]\n[P2]\n[P3]\n"
                 "#define YY_calc_PARSE xxparse\n#define YY_calc_LEX xxlex\n"
                 "#define YY_calc_ERROR xxerror\n#define YY_calc_LVAL xxlval\n"
                 "#define YY_calc_CHAR xxchar\n#define YY_calc_DEBUG xxdebug\n"
                 "[P4]\n#define YY_calc_DEBUG 1\n[P5]\n",
                 "[H1 parse]\n[H2]\n[H3]\n"
                 "#define YY_calc_PARSE xxparse\n#define YY_calc_LEX xxlex\n"
                 "#define YY_calc_ERROR xxerror\n#define YY_calc_LVAL xxlval\n"
                 "#define YY_calc_CHAR xxchar\n#define YY_calc_DEBUG xxdebug\n"
                 "[H4]\n#define YY_calc_DEBUG 1\n[H5]\n"},
        // locations: the header names them only with -t
        Prologue{"%name calc\n%token A\n%%\ns: A {@1};\n",
                 {"-d"},
                 "[P1 parse]\n[P2]\n[P3]\n[P4]\n[P5]\n#define YYLSP_calc_NEEDED\n",
                 "[H1 parse]\n[H2]\n[H3]\n[H4]\n[H5]\n"},
        Prologue{"%name calc\n%token A\n%%\ns: A {@1};\n",
                 {"-d", "-t"},
                 "[P1 parse]\n[P2]\n[P3]\n[P4]\n#define YY_calc_DEBUG 1\n[P5]\n"
                 "#define YYLSP_calc_NEEDED\n",
                 "[H1 parse]\n[H2]\n[H3]\n[H4]\n#define YY_calc_DEBUG 1\n[H5]\n"
                 "#define YY_calc_LSP_NEEDED\n"},
        // copied declarations land between sections 1 and 2, in their order
        Prologue{"%{ int a; %}\n%name calc\n%union { int i; }\n%header{ int h; %}\n"
                 "%define LEX_BODY {return yylex();}\n%define CONT a \\\n b\n%token A\n" +
                     kRules,
                 {"-d"},
                 "[P1 parse]\n int a; \ntypedef union { int i; } yy_calc_stype;\n"
                 "#define YY_calc_STYPE yy_calc_stype\n int h; "
                 "#define YY_calc_LEX_BODY  {return yylex();}\n"
                 "#define YY_calc_CONT  a \\\n b\n[P2]\n[P3]\n[P4]\n[P5]\n",
                 "[H1 parse]\n\ntypedef union { int i; } yy_calc_stype;\n"
                 "#define YY_calc_STYPE yy_calc_stype\n int h; "
                 "#define YY_calc_LEX_BODY  {return yylex();}\n"
                 "#define YY_calc_CONT  a \\\n b\n[H2]\n[H3]\n[H4]\n[H5]\n"},
        Prologue{
            "%name calc\n%union { int i; }\n%header{ int h; %}\n%define X 1\n%token A\n" + kRules,
            {},
            "[P1 parse]\n\ntypedef union { int i; } yy_calc_stype;\n"
            "#define YY_calc_STYPE yy_calc_stype\n int h; #define YY_calc_X  1\n"
            "[P2]\n[P3]\n[P4]\n[P5]\n",
            ""},
        // "%}" inside literals and comments does not end a block; a lone % is copied
        Prologue{"%name calc\n%{ \"%}\" '%}' /* %} */ // %}\n 5 % 2 %%}\n%token A\n" + kRules,
                 {},
                 "[P1 parse]\n \"%}\" '%}' /* %} */ // %}\n 5 % 2 %[P2]\n[P3]\n[P4]\n[P5]\n",
                 ""},
        // the comment after a union's brace and its semicolon are consumed
        Prologue{"%name calc\n%union { int i; /* } */ // }\n} /* c */ ;\n%token A\n" + kRules,
                 {},
                 "[P1 parse]\n\ntypedef union { int i; /* } */ // }\n} yy_calc_stype;\n"
                 "#define YY_calc_STYPE yy_calc_stype\n[P2]\n[P3]\n[P4]\n[P5]\n",
                 ""},
        // an empty name and an empty macro word are accepted
        Prologue{"%name calc\n%define (x) y\n%token A\n" + kRules,
                 {},
                 "[P1 parse]\n#define YY_calc_ (x) y\n[P2]\n[P3]\n[P4]\n[P5]\n",
                 ""},
        Prologue{"%name calc\n%define E\n%token A\n" + kRules,
                 {},
                 "[P1 parse]\n#define YY_calc_E \n[P2]\n[P3]\n[P4]\n[P5]\n",
                 ""},
        // CRLF line ends: read like LF, copied as they are
        Prologue{"%name calc\r\n%define X 1 \\\r\n 2\r\n%token A\r\n%%\r\ns: A;\r\n",
                 {},
                 "[P1 parse]\n#define YY_calc_X  1 \\\r\n 2\r\n[P2]\n[P3]\n[P4]\n[P5]\n",
                 ""}),
    named_by(&Prologue::grammar));

TEST(Prologues, EmptyParserName) {
  Sandbox box;
  RunResult run = run_grammar(box, "%name {\n}\n%token A\n%%\ns: A;\n", {"-l"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "\"test.y\", line 1: unknown character `{' in declaration section\n");
  // %name followed only by a line end gives an empty name, which the run accepts; the union
  // typedef and its macro then carry an empty name between the underscores.
  run = run_grammar(box, "%name\n%union { int i; }\n%token A\n%%\ns: A;\n", {"-l"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(box.read("test.tab.c").find("} yy__stype;\n#define YY__STYPE yy__stype\n"),
            std::string::npos);
}

// Without -l every copied piece is preceded by a directive naming its source, and the
// lines after each skeleton section count as lines of the final file.
TEST(Prologues, LineDirectives) {
  Sandbox box;
  // Without -l, and with -d and a location reference in the action, both outputs carry #line
  // directives and the locations macro.
  RunResult run = run_grammar(box,
                              "%name calc\n%{\nint a;\n%}\n%union {\n int i;\n}\n"
                              "%header{ int h; %}\n%token A\n%%\ns: A {@1};\n",
                              {"-d"});
  ASSERT_EQ(run.status, 0) << run.err;
  std::string parser = box.read("test.tab.c");
  // Each skeleton section with no copied text between it and the next adds six lines, so the
  // directives after sections 3, 4 and 5 name 36, 42 and 48; the copied %{ block and union carry
  // #line directives naming their lines in test.y.
  std::string expected_parser =
      "#define YY_calc_h_included\n" + banner() +  // lines 1 to 7
      "\n#line 1 \"p.skel\"\n[P1 parse]\n\n/* #line 2 \"p.skel\" */\n#line 14 \"test.tab.c\"\n"
      "#line 2 \"test.y\"\n\nint a;\n"
      "\n#line 5 \"test.y\"\ntypedef union {\n int i;\n} yy_calc_stype;\n"
      "#define YY_calc_STYPE yy_calc_stype\n"
      "#line 8 \"test.y\"\n int h; "
      "\n#line 2 \"p.skel\"\n[P2]\n\n/* #line 3 \"p.skel\" */\n#line 30 \"test.tab.c\"\n"
      "\n#line 3 \"p.skel\"\n[P3]\n\n/* #line 4 \"p.skel\" */\n#line 36 \"test.tab.c\"\n"
      "\n#line 4 \"p.skel\"\n[P4]\n\n/* #line 5 \"p.skel\" */\n#line 42 \"test.tab.c\"\n"
      "\n#line 5 \"p.skel\"\n[P5]\n\n/* #line 6 \"p.skel\" */\n#line 48 \"test.tab.c\"\n"
      "#define YYLSP_calc_NEEDED\n"
      "\n#line 6 \"p.skel\"\n[P6]\n";
  // Only the prefix is compared, since the tables and later sections follow it.
  EXPECT_EQ(parser.substr(0, expected_parser.size()), expected_parser);
  std::string header = box.read("test.tab.h");
  // The header gets the union and the %header block but not the %{ %} block, and it has no banner,
  // so its own line count starts after the two guard lines.
  std::string expected_header =
      "#ifndef YY_calc_h_included\n#define YY_calc_h_included\n"
      "\n#line 1 \"h.skel\"\n[H1 parse]\n\n/* #line 2 \"h.skel\" */\n#line 9 \"test.tab.h\"\n"
      "\n#line 5 \"test.y\"\ntypedef union {\n int i;\n} yy_calc_stype;\n"
      "#define YY_calc_STYPE yy_calc_stype\n"
      "#line 8 \"test.y\"\n int h; "
      "\n#line 2 \"h.skel\"\n[H2]\n\n/* #line 3 \"h.skel\" */\n#line 22 \"test.tab.h\"\n";
  // As for the parser, only the prologue part of the header is compared.
  EXPECT_EQ(header.substr(0, expected_header.size()), expected_header);
}

// The action switch's frame, and in semantic-parser mode the action and guard functions.
TEST(Prologues, ActionSwitchFrames) {
  // Drives emit_declaration_defines and emit_rule_defines directly through the global streams,
  // paths, settings and options rather than through a full run, once per mode.
  for (bool semantic : {false, true}) {
    // Each stream is a fresh temporary file, so the text read back holds only what this iteration
    // wrote.
    streams.skeleton_in = tmpfile();
    streams.tables_out = tmpfile();
    streams.actions_out = tmpfile();
    streams.guard_out = tmpfile();
    paths.skeleton_path = "p";
    paths.sth_path = "dir/x.sth";
    settings.parser_name = "calc";
    settings.semantic_parser_flag = semantic;
    settings.pure_parser_flag = settings.locations_used = false;
    // No #line directives, so the expected frames can be written out whole.
    options.no_lines_flag = true;
    emit_declaration_defines();
    // The texts CASES and GUARDS written between the two calls show where each frame's opening and
    // closing land around the body.
    fputs("CASES", streams.actions_out);
    fputs("GUARDS", streams.guard_out);
    emit_rule_defines();
    // In semantic-parser mode both streams include the file at sth_path and open a function,
    // yyaction or yyguard, whose switch holds the written text.
    if (semantic) {
      EXPECT_EQ(stream_text(streams.actions_out),
                "\n#include \"dir/x.sth\"\nextern YYSTYPE yyval;\nextern int yychar;"
                "yyaction(n, yyvsp, yylsp)\nregister int n;\nregister YYSTYPE *yyvsp;\n"
                "register YYLTYPE *yylsp;\n{\n  switch (n)\n{CASES\n    }\n}\n");
      EXPECT_EQ(stream_text(streams.guard_out),
                "\n#include \"dir/x.sth\"\nextern int yyerror;\nextern int yycost;\n"
                "extern char * yymsg;\nextern YYSTYPE yyval;\n\nyyguard(n, yyvsp, yylsp)\n"
                "register int n;\nregister YYSTYPE *yyvsp;\nregister YYLTYPE *yylsp;\n{\n"
                "  yyerror = 0;\nyycost = 0;\n  yymsg = 0;\nswitch (n)\n    {GUARDS\n    }\n}\n");
    } else {
      // Otherwise only the action stream gets a switch on yyn, and the guard stream holds just
      // what the test wrote.
      EXPECT_EQ(stream_text(streams.actions_out), "\n  switch (yyn) {\nCASES\n}\n");
      EXPECT_EQ(stream_text(streams.guard_out), "GUARDS");
    }
    // Closing the temporary files removes them, and nulling the pointers keeps later code from
    // writing through closed handles.
    for (FILE* stream :
         {streams.skeleton_in, streams.tables_out, streams.actions_out, streams.guard_out})
      fclose(stream);
    streams.skeleton_in = streams.tables_out = streams.actions_out = streams.guard_out = nullptr;
  }
  // settings and options are globals, so the flags this test turned on are set back to false for
  // later tests in the same process.
  settings.semantic_parser_flag = options.no_lines_flag = false;
}

}  // namespace
