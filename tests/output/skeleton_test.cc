// Skeleton sections and the user code after the second "%%", copied in-process.
#include "output/skeleton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "driver/diagnostics.h"
#include "driver/file_paths.h"
#include "driver/files.h"
#include "driver/finish.h"
#include "driver/options.h"
#include "reader/grammar.h"
#include "reader/lexer.h"
#include "support/case_names.h"
#include "support/load_grammar.h"

namespace {

FILE* stream_with(const std::string& text) {
  FILE* stream = tmpfile();
  fwrite(text.data(), 1, text.size(), stream);
  rewind(stream);
  return stream;
}

struct Sections {
  std::string skeleton;
  int count;  // sections copied
  bool no_lines;
  std::string out;
};

class SkeletonSections : public testing::TestWithParam<Sections> {};

TEST_P(SkeletonSections, AreCopiedBetweenDirectives) {
  const Sections& row = GetParam();
  streams.skeleton_in = stream_with(row.skeleton);
  paths.skeleton_path = "dir\\skel.c";
  start_skeletons();
  settings.parser_name = "calc";
  options.no_lines_flag = row.no_lines;
  FILE* out = tmpfile();
  for (int i = 0; i < row.count; ++i) copy_skeleton_section(streams.skeleton_in, out);
  EXPECT_EQ(stream_text(out), row.out);
  options.no_lines_flag = false;
  fclose(out);
  fclose(streams.skeleton_in);
  streams.skeleton_in = nullptr;
}

const std::string kOpen1 = "\n#line 1 \"dir\\\\skel.c\"\n";
const std::string kOpen2 = "\n#line 2 \"dir\\\\skel.c\"\n";
const std::string kOpen3 = "\n#line 3 \"dir\\\\skel.c\"\n";
const std::string kClose1 = "\n/* #line 1 \"dir\\\\skel.c\" */\n#line @\n";
const std::string kClose2 = "\n/* #line 2 \"dir\\\\skel.c\" */\n#line @\n";
const std::string kClose3 = "\n/* #line 3 \"dir\\\\skel.c\" */\n#line @\n";

INSTANTIATE_TEST_SUITE_P(
    Output, SkeletonSections,
    testing::Values(Sections{"a@b$c\nd$e", 1, false, kOpen1 + "acalcb" + kClose1},
                    Sections{
                        "a@b$c\nd$e", 3, false,
                        kOpen1 + "acalcb" + kClose1 + kOpen1 + "c\nd" + kClose2 + kOpen2 + "e"},
                    // "@" in a comment is replaced, "$" in a string ends the section
                    Sections{"/* @ */ \"a$b\"\n", 2, false,
                             kOpen1 + "/* calc */ \"a" + kClose1 + kOpen1 + "b\"\n"},
                    // no "$": one section, then only opening directives
                    Sections{"x\ny\n", 3, false, kOpen1 + "x\ny\n" + kOpen3 + kOpen3},
                    Sections{"", 2, false, kOpen1 + kOpen1},
                    Sections{"\n\n$@\n$", 3, false,
                             kOpen1 + "\n\n" + kClose3 + kOpen3 + "calc\n" +
                                 "\n/* #line 4 \"dir\\\\skel.c\" */\n#line @\n" +
                                 "\n#line 4 \"dir\\\\skel.c\"\n"},
                    Sections{"a@b$c\nd$e", 3, true, "acalcbc\nde"}),
    named_by(&Sections::skeleton));

TEST(SkeletonSections, EachSkeletonCountsItsOwnLines) {
  streams.skeleton_in = stream_with("1\n2\n$3\n$");
  streams.header_skeleton_in = stream_with("h\n$i\n$");
  paths.skeleton_path = "p";
  paths.header_skeleton_path = "h";
  start_skeletons();
  FILE* out = tmpfile();
  copy_skeleton_section(streams.skeleton_in, out);
  copy_skeleton_section(streams.header_skeleton_in, out);
  copy_skeleton_section(streams.skeleton_in, out);
  copy_skeleton_section(streams.header_skeleton_in, out);
  EXPECT_EQ(stream_text(out),
            "\n#line 1 \"p\"\n1\n2\n\n/* #line 3 \"p\" */\n#line @\n"
            "\n#line 1 \"h\"\nh\n\n/* #line 2 \"h\" */\n#line @\n"
            "\n#line 3 \"p\"\n3\n\n/* #line 4 \"p\" */\n#line @\n"
            "\n#line 2 \"h\"\ni\n\n/* #line 3 \"h\" */\n#line @\n");
  fclose(out);
  fclose(streams.skeleton_in);
  fclose(streams.header_skeleton_in);
  streams.skeleton_in = streams.header_skeleton_in = nullptr;
}

// The parser and header text that copy_user_code makes of code, the grammar file's rest,
// when its user code begins on line 7 of the grammar file path.
struct CopiedUserCode {
  std::string parser;
  std::string header;
};
CopiedUserCode copied_user_code(const std::string& code, bool defines, bool no_lines,
                                const char* path) {
  streams.grammar_in = stream_with(code);
  streams.tables_out = tmpfile();
  streams.defines_out = defines ? tmpfile() : nullptr;
  options.defines_flag = defines;
  options.no_lines_flag = no_lines;
  options.input_path = path;
  user_code_line = 7;
  lexer_init();  // nothing of the grammar read yet
  LineMarkerFix parser(streams.tables_out, 1, "p.c");
  copy_user_code(parser);
  CopiedUserCode copied{stream_text(streams.tables_out),
                        defines ? stream_text(streams.defines_out) : ""};
  fclose(streams.grammar_in);
  fclose(streams.tables_out);
  if (streams.defines_out != nullptr) fclose(streams.defines_out);
  streams.grammar_in = streams.tables_out = streams.defines_out = nullptr;
  options.defines_flag = options.no_lines_flag = false;
  options.input_path = nullptr;
  return copied;
}

struct UserCode {
  std::string code;
  bool defines;
  bool no_lines;
  std::string parser;  // after the opening directive
  std::string header;
};

class UserCodeCopy : public testing::TestWithParam<UserCode> {};

// Each case also after blanks of every length up to two vectors of sixteen bytes, so that
// the bytes that matter fall at every place in the search's vectors.
TEST_P(UserCodeCopy, SendsHeaderBlocksToBothFiles) {
  const UserCode& row = GetParam();
  for (size_t indent = 0; indent <= 33; ++indent) {
    std::string blanks(indent, ' ');
    CopiedUserCode copied =
        copied_user_code(blanks + row.code, row.defines, row.no_lines, "g\\x.y");
    std::string opening = row.no_lines ? "" : "#line 7 \"g\\\\x.y\"\n";
    EXPECT_EQ(copied.parser, opening + blanks + row.parser) << indent;
    EXPECT_EQ(copied.header, row.header) << indent;
  }
}

const std::string kBlockAt7 = "\n#line 7 \"g\\\\x.y\"\n";

INSTANTIATE_TEST_SUITE_P(
    Output, UserCodeCopy,
    testing::Values(
        UserCode{"", true, false, "", ""}, UserCode{"int x;\n", true, false, "int x;\n", ""},
        UserCode{"a %header{ b %} c", true, false, "a  b  c", kBlockAt7 + " b "},
        UserCode{"a %header{ b %} c", false, false, "a  b  c", ""},
        UserCode{"a %header{ b %} c", true, true, "a  b  c", " b "},
        // the directive names the line of the marker
        UserCode{"a\nb\n%header{\nc\n%}\n", true, false, "a\nb\n\nc\n\n",
                 "\n#line 9 \"g\\\\x.y\"\n\nc\n"},
        UserCode{"%header{a%}%header{b%}", true, false, "ab", kBlockAt7 + "a" + kBlockAt7 + "b"},
        // markers inside comments, quotes or after a backslash are text
        UserCode{"/* %header{ */ x", true, false, "/* %header{ */ x", ""},
        UserCode{"// %header{\n%header{a%}", true, false, "// %header{\na",
                 "\n#line 8 \"g\\\\x.y\"\na"},
        UserCode{"\"%header{\" '%header{'", true, false, "\"%header{\" '%header{'", ""},
        UserCode{"'\"' %header{a%}", true, false, "'\"' a", kBlockAt7 + "a"},
        UserCode{"\"\\\"%header{\"", true, false, "\"\\\"%header{\"", ""},
        UserCode{"\\%header{x", true, false, "\\%header{x", ""},
        UserCode{"\\\\%header{x", true, false, "\\\\x", kBlockAt7 + "x"},
        UserCode{"%header{ \"%}\" /* %} */ %}", true, false, " \"%}\" /* %} */ ",
                 kBlockAt7 + " \"%}\" /* %} */ "},
        // newlines in comments and quotes count, and break a comment's "*/"
        UserCode{"/*\n*/%header{a%}", true, false, "/*\n*/a", "\n#line 8 \"g\\\\x.y\"\na"},
        UserCode{"'\n\n' %header{a%}", true, false, "'\n\n' a", "\n#line 9 \"g\\\\x.y\"\na"},
        UserCode{"/* *\n/ %header{a%} */", true, false, "/* *\n/ %header{a%} */", ""},
        // "/*/" opens and closes a comment at once
        UserCode{"/*/ %header{a%}", true, false, "/*/ a", kBlockAt7 + "a"},
        // a broken partial match is text, and its breaking byte may start the marker
        UserCode{"%%header{x%}", true, false, "%x", kBlockAt7 + "x"},
        UserCode{"%head %}", true, false, "%head %}", ""},
        UserCode{"x%hea", true, false, "x%hea", ""},
        UserCode{"%header{a%", true, false, "a%", kBlockAt7 + "a%"},
        // a marker at the very end has no effect; an open block runs to the end
        UserCode{"x %header{", true, false, "x ", ""},
        UserCode{"%header{ a\nb", true, false, " a\nb", kBlockAt7 + " a\nb"},
        UserCode{"%header{a%}", true, false, "a", kBlockAt7 + "a"},
        UserCode{"x\r\n%header{\r\n%}\r\n", true, false, "x\r\n\r\n\r\n",
                 "\n#line 8 \"g\\\\x.y\"\n\r\n"},
        // the user code is the end of the parser file's text, whose markers it completes
        UserCode{"x\n#line @\ny", true, false, "x\n#line 4 \"p.c\"\ny", ""},
        UserCode{"x\n#line @\ny", true, true, "x\n#line 3 \"p.c\"\ny", ""},
        // a comment ends at the first "*/", however long it runs and whatever it holds
        UserCode{"/* \"%header{ ' // a much longer comment, with '*' and '/' apart * / */"
                 "%header{a%}",
                 true, false,
                 "/* \"%header{ ' // a much longer comment, with '*' and '/' apart * / */a",
                 kBlockAt7 + "a"},
        UserCode{"/** %header{a%} **/%header{b%}", true, false, "/** %header{a%} **/b",
                 kBlockAt7 + "b"},
        // a line comment ends at its newline, unless a backslash takes the newline
        UserCode{"// \" ' /* %header{a%}\n%header{b%}", true, false, "// \" ' /* %header{a%}\nb",
                 "\n#line 8 \"g\\\\x.y\"\nb"},
        UserCode{"// a \\\n%header{a%}\n%header{b%}", true, false, "// a \\\n%header{a%}\nb",
                 "\n#line 9 \"g\\\\x.y\"\nb"},
        // one quote inside the other's text, escaped quotes, long texts
        UserCode{"\"it's /* no comment %header{a%} \\\" still text\" %header{b%}", true, false,
                 "\"it's /* no comment %header{a%} \\\" still text\" b", kBlockAt7 + "b"},
        UserCode{"'\\'' \"%header{a%}\" ' \" /* %header{ ' %header{b%}", true, false,
                 "'\\'' \"%header{a%}\" ' \" /* %header{ ' b", kBlockAt7 + "b"}),
    named_by(&UserCode::code));

// User code far longer than any buffer, with the markers, or a marker left unfinished, at
// every position around a power of two.
TEST(UserCodeCopy, MarkersAnywhereInLongCode) {
  std::string filler;
  for (int k = 0; filler.size() < 140000; ++k) filler += "int v" + std::to_string(k) + ";\n";
  struct Case {
    std::string tail;  // after the filler
    std::string parser_tail;
    std::string header;
  };
  const Case cases[] = {{"%header{x%}y", "xy", "x"},
                        {"%hea%header{x%", "%heax%", "x%"},
                        {"%header{x%}", "x", "x"},
                        {"%header", "%header", ""}};
  for (const Case& c : cases) {
    for (size_t at = 65536 - 10; at <= 65536 + 2; ++at) {
      std::string head = filler.substr(0, at);
      CopiedUserCode copied = copied_user_code(head + c.tail + filler, true, true, "g.y");
      // compared whole: a diff of texts this long would take minutes to print
      EXPECT_TRUE(copied.parser == head + c.parser_tail + filler) << c.tail << " at " << at;
      bool open_to_end = c.tail.find("%}") == std::string::npos && c.header != "";
      EXPECT_TRUE(copied.header == c.header + (open_to_end ? filler : ""))
          << c.tail << " at " << at;
    }
  }
}

// The #line of a header block counts every line before its marker, the lines of the
// buffers already copied among them, with a marker at every position around a buffer's end.
TEST(UserCodeCopy, CountsLinesAcrossBuffers) {
  std::string filler;
  for (int k = 0; filler.size() < 140000; ++k) filler += "int v" + std::to_string(k) + ";\n";
  for (size_t at = 65536 - 10; at <= 65536 + 2; ++at) {
    std::string head = filler.substr(0, at);
    std::string middle = filler.substr(0, 70000);
    CopiedUserCode copied =
        copied_user_code(head + "%header{x%}" + middle + "%header{y%}", true, false, "g.y");
    int first = 7 + static_cast<int>(std::count(head.begin(), head.end(), '\n'));
    int second = first + static_cast<int>(std::count(middle.begin(), middle.end(), '\n'));
    EXPECT_EQ(copied.header, "\n#line " + std::to_string(first) + " \"g.y\"\nx\n#line " +
                                 std::to_string(second) + " \"g.y\"\ny")
        << at;
  }
}

// Lines count from the line where the grammar's reader left off, through earlier blocks.
TEST(UserCodeCopy, CountsLinesFromTheSecondSeparator) {
  CopiedUserCode copied = copied_user_code("a\n%header{\n%}\nb\n%header{x%}", true, false, "g.y");
  EXPECT_EQ(copied.header, "\n#line 8 \"g.y\"\n\n\n#line 11 \"g.y\"\nx");
}

}  // namespace
