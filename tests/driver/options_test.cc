/*
 * Checks how command lines are read. The first table calls parse_command_line in this process and
 * reads back the global options it sets: five flags, six option strings and the grammar path. The
 * second table runs the program for real in an empty sandbox and compares what it prints, its exit
 * status and that it made no file. Together they cover bundled short flags, attached and separate
 * arguments, unique prefixes of long options, "--", and the POSIXLY_CORRECT variable.
 */
#include "driver/options.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/case_names.h"
#include "support/sandbox.h"

namespace {

// What a command line that is accepted sets.
struct Accepted {
  // Every field has a default: no flags, null strings and the grammar "g.y". Each row therefore
  // names only what it changes, and its designated initializers must follow this declaration
  // order.
  std::vector<std::string> args = {};
  std::string flags = "";  // letters of the flags set, in the order "vdlty"
  const char* output = nullptr;
  const char* file_prefix = nullptr;
  const char* name_prefix = nullptr;
  const char* skeleton = nullptr;
  const char* header_skeleton = nullptr;
  const char* header = nullptr;
  const char* input = "g.y";
};

// Turns a possibly null option into text, so that EXPECT_EQ compares values rather than pointers
// and prints "(null)" when one side is unset.
std::string text_or_null(const char* text) {
  return text ? text : "(null)";
}

class AcceptedCommandLine : public testing::TestWithParam<Accepted> {};

TEST_P(AcceptedCommandLine, SetsOptions) {
  const Accepted& expected = GetParam();
  std::vector<std::string> words{"pelko++"};
  words.insert(words.end(), expected.args.begin(), expected.args.end());
  // argv points into the strings of words, so words must outlive it. The trailing null matches the
  // argv a program's main receives.
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  parse_command_line(int(words.size()), argv.data());

  std::string flags;
  // The letters are appended in the fixed order v, d, l, t, y, whatever order the row gave the
  // options in, so "-dvy g.y -lt" still reads "vdlty".
  if (options.verbose_flag) flags += 'v';
  if (options.defines_flag) flags += 'd';
  if (options.no_lines_flag) flags += 'l';
  if (options.debug_flag) flags += 't';
  if (options.yacc_flag) flags += 'y';
  EXPECT_EQ(flags, expected.flags);
  EXPECT_EQ(text_or_null(options.output_option), text_or_null(expected.output));
  EXPECT_EQ(text_or_null(options.file_prefix_option), text_or_null(expected.file_prefix));
  EXPECT_EQ(text_or_null(options.name_prefix_option), text_or_null(expected.name_prefix));
  EXPECT_EQ(text_or_null(options.skeleton_option), text_or_null(expected.skeleton));
  EXPECT_EQ(text_or_null(options.header_skeleton_option), text_or_null(expected.header_skeleton));
  EXPECT_EQ(text_or_null(options.header_option), text_or_null(expected.header));
  EXPECT_EQ(text_or_null(options.input_path), text_or_null(expected.input));
}

// Worked rows: in "-dvox.c", o takes the rest of the word, x.c. "-o -v" takes -v as the file. A
// second -o replaces the first. Any unique prefix names a long option, as in "--verb". "--output="
// gives an empty string, not null. After "--", "-v" is the grammar. "-" is a grammar name. Options
// after the grammar are still read, and the first name given is kept.
INSTANTIATE_TEST_SUITE_P(
    Options, AcceptedCommandLine,
    testing::Values(Accepted{.args = {"g.y"}},
                    Accepted{.args = {"-v", "-d", "-l", "-t", "-y", "g.y"}, .flags = "vdlty"},
                    Accepted{.args = {"-dv", "g.y"}, .flags = "vd"},
                    Accepted{.args = {"-dvy", "g.y", "-lt"}, .flags = "vdlty"},
                    Accepted{.args = {"g.y", "-o", "out.c"}, .output = "out.c"},
                    Accepted{.args = {"-ofoo.c", "g.y"}, .output = "foo.c"},
                    Accepted{.args = {"-dvo", "x.c", "g.y"}, .flags = "vd", .output = "x.c"},
                    Accepted{.args = {"-dvox.c", "g.y"}, .flags = "vd", .output = "x.c"},
                    Accepted{.args = {"-o", "-v", "g.y"}, .output = "-v"},
                    Accepted{.args = {"-o", "a.c", "-o", "b.c", "g.y"}, .output = "b.c"},
                    Accepted{.args = {"-b", "pre", "-p", "calc", "g.y"},
                             .file_prefix = "pre",
                             .name_prefix = "calc"},
                    Accepted{.args = {"-S", "s.c", "-Hs.h", "-h", "x.h", "g.y"},
                             .skeleton = "s.c",
                             .header_skeleton = "s.h",
                             .header = "x.h"},
                    Accepted{.args = {"--verbose", "--defines", "--no-lines", "--debug", "--yacc",
                                      "g.y"},
                             .flags = "vdlty"},
                    Accepted{.args = {"--fixed-output-files", "g.y"}, .flags = "y"},
                    Accepted{.args = {"--verb", "--def", "--deb", "--no", "--y", "--fix", "g.y"},
                             .flags = "vdlty"},
                    Accepted{.args = {"--output=p.c", "g.y"}, .output = "p.c"},
                    Accepted{.args = {"--output", "p.c", "g.y"}, .output = "p.c"},
                    Accepted{.args = {"--output-file=p.c", "g.y"}, .output = "p.c"},
                    Accepted{.args = {"--output-f", "p.c", "g.y"}, .output = "p.c"},
                    Accepted{.args = {"--output", "--verbose", "g.y"}, .output = "--verbose"},
                    Accepted{.args = {"--output=", "g.y"}, .output = ""},
                    Accepted{.args = {"--file-prefix=x", "g.y"}, .file_prefix = "x"},
                    Accepted{.args = {"--file", "x", "g.y"}, .file_prefix = "x"},
                    Accepted{.args = {"--name-prefix=calc", "g.y"}, .name_prefix = "calc"},
                    Accepted{.args = {"--na", "calc", "g.y"}, .name_prefix = "calc"},
                    Accepted{.args = {"--skeleton=s.c", "--headers", "s.h", "g.y"},
                             .skeleton = "s.c",
                             .header_skeleton = "s.h"},
                    Accepted{.args = {"--header-file=x.h", "g.y"}, .header = "x.h"},
                    Accepted{.args = {"--header-f", "x.h", "g.y"}, .header = "x.h"},
                    Accepted{.args = {"--", "-v"}, .input = "-v"},
                    Accepted{.args = {"-d", "--", "-v", "g.y"}, .flags = "d", .input = "-v"},
                    Accepted{.args = {"-"}, .input = "-"},
                    Accepted{.args = {"a.y", "-v", "b.y"}, .flags = "v", .input = "a.y"}),
    named_by(&Accepted::args));

// A command line as the program sees it, run for real: what it prints and its status.
struct Printed {
  std::vector<std::string> args;
  std::string out;
  std::string err;
  int status;
  // Extra environment variables for the run; most rows need none.
  Environment env = {};
};

// The exact text printed for -u and --help, and after every rejected option.
const std::string usage =
    "Usage: pelko++ [-dltvyVu] [-b file-prefix] [-p name-prefix]\n"
    "       [-o outfile] [-h headerfile]\n"
    "       [-S skeleton] [-H header-skeleton]\n"
    "       [--debug] [--defines] [--fixed-output-files] [--no-lines]\n"
    "       [--verbose] [--version] [--yacc] [--usage] [--help]\n"
    "       [--file-prefix=prefix] [--name-prefix=prefix]\n"
    "       [--skeleton=skeletonfile] [--headerskeleton=headerskeletonfile]\n"
    "       [--output=outfile] [--header-name=header] grammar-file\n";
// Printed on standard output for -V or --version, with status 0.
const std::string version = "pelko++ Version 1.21-8, written by the pelko++ developers\n";

// A rejection prints the complaint, then the full usage, both on standard error.
std::string rejected(const std::string& complaint) {
  return "pelko++: " + complaint + "\n" + usage;
}

class PrintedCommandLine : public testing::TestWithParam<Printed> {};

TEST_P(PrintedCommandLine, PrintsAndExits) {
  const Printed& expected = GetParam();
  Sandbox box;
  // Each run starts in an empty sandbox, so any grammar named on the line does not exist.
  RunResult run = box.pelko(expected.args, expected.env);
  EXPECT_EQ(run.out, expected.out);
  EXPECT_EQ(run.err, expected.err);
  EXPECT_EQ(run.status, expected.status);
  // Neither a rejected line nor an informational one may create any file.
  EXPECT_TRUE(box.files().empty()) << "a rejected or informational run made files";
}

// Options are handled in order: "-V -x" prints the version, but "-x -V" is rejected first.
// "--out=p.c" is ambiguous, yet "--output=p.c" matches exactly. "--=x" is ambiguous because an
// empty name is a prefix of all of them. "--verb=1" names the full option. No grammar gives status
// 1, while a missing one gives 2. After "--", -V is a file name. Under POSIXLY_CORRECT, scanning
// stops at the grammar.
INSTANTIATE_TEST_SUITE_P(
    Options, PrintedCommandLine,
    testing::Values(
        Printed{{"-V"}, version, "", 0}, Printed{{"calc.y", "-V"}, version, "", 0},
        Printed{{"--version"}, version, "", 0}, Printed{{"-V", "-x"}, version, "", 0},
        Printed{{"-u"}, usage, "", 0}, Printed{{"--help"}, usage, "", 0},
        Printed{{"--usage", "calc.y"}, usage, "", 0}, Printed{{"--hel"}, usage, "", 0},
        Printed{{"--us"}, usage, "", 0},
        Printed{{"-x", "calc.y"}, "", rejected("illegal option -- x"), 1},
        Printed{{"-x", "-V"}, "", rejected("illegal option -- x"), 1},
        Printed{{"-dvx", "calc.y"}, "", rejected("illegal option -- x"), 1},
        Printed{{"-:", "calc.y"}, "", rejected("illegal option -- :"), 1},
        Printed{{"calc.y", "-o"}, "", rejected("option requires an argument -- o"), 1},
        Printed{{"calc.y", "-dp"}, "", rejected("option requires an argument -- p"), 1},
        Printed{{"--out=p.c", "calc.y"}, "", rejected("option `--out=p.c' is ambiguous"), 1},
        Printed{{"--outp", "p.c", "calc.y"}, "", rejected("option `--outp' is ambiguous"), 1},
        Printed{{"--header", "x", "calc.y"}, "", rejected("option `--header' is ambiguous"), 1},
        Printed{{"--head=x", "calc.y"}, "", rejected("option `--head=x' is ambiguous"), 1},
        Printed{{"--he", "calc.y"}, "", rejected("option `--he' is ambiguous"), 1},
        Printed{{"--ver", "calc.y"}, "", rejected("option `--ver' is ambiguous"), 1},
        Printed{{"--fi", "x", "calc.y"}, "", rejected("option `--fi' is ambiguous"), 1},
        Printed{{"--de", "calc.y"}, "", rejected("option `--de' is ambiguous"), 1},
        Printed{{"--=x", "calc.y"}, "", rejected("option `--=x' is ambiguous"), 1},
        Printed{{"--header-name=x", "calc.y"},
                "",
                rejected("unrecognized option `--header-name=x'"),
                1},
        Printed{{"calc.y", "--bogus"}, "", rejected("unrecognized option `--bogus'"), 1},
        Printed{{"--verbose=1", "calc.y"},
                "",
                rejected("option `--verbose' doesn't allow an argument"),
                1},
        Printed{{"--verb=1", "calc.y"},
                "",
                rejected("option `--verbose' doesn't allow an argument"),
                1},
        Printed{{"--help=me"}, "", rejected("option `--help' doesn't allow an argument"), 1},
        Printed{{"calc.y", "--output"}, "", rejected("option `--output' requires an argument"), 1},
        Printed{{"calc.y", "--file"}, "", rejected("option `--file' requires an argument"), 1},
        Printed{{}, "", "pelko++: no grammar file given\n", 1},
        Printed{{"-v", "-d"}, "", "pelko++: no grammar file given\n", 1},
        Printed{{"-v", "--"}, "", "pelko++: no grammar file given\n", 1},
        Printed{{"--", "-V"}, "", "pelko++: -V: No such file or directory\n", 2},
        // POSIXLY_CORRECT stops at the grammar file: -V is an extra argument
        Printed{{"missing.y", "-V"},
                "",
                "pelko++: warning: extra arguments ignored\n"
                "pelko++: missing.y: No such file or directory\n",
                2,
                {{"POSIXLY_CORRECT", "1"}}},
        Printed{{"-V", "missing.y"}, version, "", 0, {{"POSIXLY_CORRECT", "1"}}},
        Printed{{"a.y", "b.y"},
                "",
                "pelko++: warning: extra arguments ignored\n"
                "pelko++: a.y: No such file or directory\n",
                2}),
    named_by(&Printed::args));

}  // namespace
