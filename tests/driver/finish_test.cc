// The exit path: #line completion, file names in directives, and how each kind of
// ending leaves the process.
#include "driver/finish.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "driver/diagnostics.h"
#include "driver/files.h"
#include "driver/options.h"
#include "support/case_names.h"
#include "support/sandbox.h"

namespace {

std::string fixed_markers(const std::string& text, int next_line) {
  FILE* temporary = tmpfile();
  fputs(text.c_str(), temporary);
  rewind(temporary);
  char* buffer = nullptr;
  size_t size = 0;
  FILE* final = open_memstream(&buffer, &size);
  LineMarkerFix fix(final, next_line, "out\\\\dir.c");
  copy_temporary(temporary, fix);
  fclose(final);
  fclose(temporary);
  std::string result(buffer, size);
  free(buffer);
  return result;
}

struct Markers {
  std::string text;
  std::string fixed;
};

class LineMarkers : public testing::TestWithParam<Markers> {};

TEST_P(LineMarkers, NameTheLineAfterTheDirective) {
  EXPECT_EQ(fixed_markers(GetParam().text, 2), GetParam().fixed);
}

INSTANTIATE_TEST_SUITE_P(
    Finish, LineMarkers,
    testing::Values(Markers{"", ""}, Markers{"no marker\n", "no marker\n"},
                    // at the very start of the stream there is no newline to match
                    Markers{"#line @\nx", "#line @\nx"},
                    Markers{"\n#line @\nx", "\n#line 4 \"out\\\\dir.c\"\nx"},
                    Markers{"a\n\n\n#line @\n", "a\n\n\n#line 6 \"out\\\\dir.c\"\n"},
                    // the newline that breaks a partial match starts the real one
                    Markers{"\n#li\n#line @", "\n#li\n#line 5 \"out\\\\dir.c\""},
                    Markers{"\n#line \n#line @", "\n#line \n#line 5 \"out\\\\dir.c\""},
                    Markers{"\n#line @@", "\n#line 4 \"out\\\\dir.c\"@"},
                    Markers{"\n#line  @", "\n#line  @"}, Markers{"\n#LINE @", "\n#LINE @"},
                    Markers{"\n#line @\n#line @",
                            "\n#line 4 \"out\\\\dir.c\"\n#line 5 \"out\\\\dir.c\""}),
    named_by(&Markers::text));

// The text written in two pieces, cut at each of its bytes, and then a byte at a time: a
// marker cut anywhere is still one, and what came before the first piece counts too.
TEST_P(LineMarkers, AcrossPiecesOfText) {
  const std::string& text = GetParam().text;
  auto fixed_in_pieces = [&](const std::vector<size_t>& cuts) {
    char* buffer = nullptr;
    size_t size = 0;
    FILE* final = open_memstream(&buffer, &size);
    LineMarkerFix fix(final, 2, "out\\\\dir.c");
    size_t from = 0;
    for (size_t cut : cuts) {
      fix.write(text.data() + from, cut - from);
      from = cut;
    }
    fix.write(text.data() + from, text.size() - from);
    int last = fix.last();
    fclose(final);
    std::string result(buffer, size);
    free(buffer);
    EXPECT_EQ(last, text.empty() ? EOF : static_cast<unsigned char>(text.back()));
    return result;
  };
  for (size_t cut = 0; cut <= text.size(); ++cut)
    EXPECT_EQ(fixed_in_pieces({cut}), GetParam().fixed) << "cut at " << cut;
  std::vector<size_t> every_byte;
  for (size_t cut = 1; cut < text.size(); ++cut) every_byte.push_back(cut);
  EXPECT_EQ(fixed_in_pieces(every_byte), GetParam().fixed);
}

// The rule the markers follow, one byte at a time, to check large texts against.
std::string markers_fixed_bytewise(const std::string& text, int next_line) {
  std::string fixed;
  int line = next_line;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') ++line;
    if (text[i] == '@' && i >= 7 && text.compare(i - 7, 7, "\n#line ") == 0) {
      fixed += std::to_string(line + 1) + " \"out\\\\dir.c\"";
      continue;
    }
    fixed += text[i];
  }
  return fixed;
}

// Texts far larger than any buffer, with a marker at every position around a power of
// two and markers cut at every point by the end of the text.
TEST(LineMarkers, LargeTextsAsByteByByte) {
  std::string filler;
  for (int k = 0; filler.size() < 300000; ++k) filler += "line " + std::to_string(k) + "\n";
  for (size_t at = 65536 - 12; at <= 65536 + 4; ++at) {
    std::string text = filler.substr(0, at) + "\n#line @\n" + filler.substr(at);
    // compared whole: a diff of texts this long would take minutes to print
    ASSERT_TRUE(fixed_markers(text, 2) == markers_fixed_bytewise(text, 2)) << "marker at " << at;
  }
  std::string dense;
  while (dense.size() < 200000) dense += "a\n#line @\n\n#line \n#li";
  EXPECT_TRUE(fixed_markers(dense, 3) == markers_fixed_bytewise(dense, 3));
  for (size_t cut = 0; cut <= 9; ++cut) {
    std::string text = filler.substr(0, 131072 - 3) + std::string("\n#line @").substr(0, cut);
    EXPECT_TRUE(fixed_markers(text, 2) == markers_fixed_bytewise(text, 2)) << "cut " << cut;
  }
}

// Counts in vectors of sixteen bytes, four a step and 63 steps a piece: texts of every
// length around those sizes, newlines at every place and in every byte, and starts that
// are not aligned.
TEST(CountNewlines, AsByteByByte) {
  std::string sparse;
  for (int k = 0; sparse.size() < 9000; ++k) sparse += "n" + std::to_string(k * 7 % 41) + "\n";
  const std::string texts[] = {sparse, std::string(9000, '\n'), std::string(9000, 'x'),
                               std::string(9000, static_cast<char>('\n' | 0x80))};
  const size_t lengths[] = {0,   1,    15,   16,   17,   63,   64,   65,   127, 128,
                            129, 4031, 4032, 4033, 4095, 4096, 8064, 8065, 8999};
  for (const std::string& text : texts) {
    for (size_t length : lengths) {
      for (size_t start : {0, 1, 7}) {
        if (start + length > text.size()) continue;
        const char* from = text.data() + start;
        EXPECT_EQ(count_newlines(from, from + length), std::count(from, from + length, '\n'))
            << "length " << length << " from " << start << " of text " << &text - texts;
      }
    }
  }
}

TEST(LineFileName, EscapesWhatWouldEndOrBendTheQuotedName) {
  EXPECT_EQ(line_file_name(""), "");
  EXPECT_EQ(line_file_name("calc.y"), "calc.y");
  EXPECT_EQ(line_file_name("a\\b\\\\c\\"), "a\\\\b\\\\\\\\c\\\\");
  EXPECT_EQ(line_file_name("q\"x.y"), "q\\\"x.y");
  EXPECT_EQ(line_file_name("new\nline\ttab\x01\x7f.y"), "new\\nline\\011tab\\001\\177.y");
  // an octal escape takes three digits, so a digit after it stays a digit
  EXPECT_EQ(line_file_name("\x01"
                           "7.y"),
            "\\0017.y");
  // split where the trigraphs would be, so that this file holds none
  EXPECT_EQ(line_file_name("a?"
                           "?/b?"
                           "?"
                           "?=c?d"),
            "a?\\?/b?\\?\\?=c?d");
  EXPECT_EQ(line_file_name("\xc3\xa9t\xc3\xa9.y"), "\xc3\xa9t\xc3\xa9.y");
}

TEST(FatalDiagnostics, NameTheGrammarOnceItIsKnown) {
  options.input_path = nullptr;
  EXPECT_EXIT(fatal_error("early"), testing::ExitedWithCode(1), "^fatal error: early\n$");
  options.input_path = "dir/calc.y";
  message_line = 12;
  EXPECT_EXIT(fatal_error("unterminated comment"), testing::ExitedWithCode(1),
              "^\"dir/calc.y\", line 12: unterminated comment\n$");
  EXPECT_EXIT(fatal_errorf("symbol %s redefined", "NUM"), testing::ExitedWithCode(1),
              "^\"dir/calc.y\", line 12: symbol NUM redefined\n$");
  EXPECT_EXIT(limit_exceeded("states"), testing::ExitedWithCode(1),
              "^\"dir/calc.y\", line 12: limit of 32767 exceeded, too many states\n$");
  options.input_path = nullptr;
}

TEST(FatalDiagnostics, FormattedMessageIsCutAt199Characters) {
  options.input_path = nullptr;
  std::string long_name(300, 'x');
  EXPECT_EXIT(fatal_errorf("%s%d", long_name.c_str(), 7), testing::ExitedWithCode(1),
              "^fatal error: x{199}\n$");
}

TEST(FatalDiagnostics, MemoryExhaustedFinishesWithOne) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reports huge allocations itself";
#else
  EXPECT_EXIT(
      {
        install_memory_handler();
        volatile size_t huge = size_t(1) << 62;
        static_cast<void>(::operator new(huge));
      },
      testing::ExitedWithCode(1), "^pelko\\+\\+: memory exhausted\n$");
#endif
}

// An internal error aborts at once: the temporary files stay for inspection.
TEST(FatalDiagnostics, InternalErrorAbortsAndKeepsTemporaries) {
  Sandbox box;
  box.write("calc.y", "%%\ns: ;\n");
  box.write("skel.c", "");
  box.write("skel.h", "");
  EXPECT_DEATH(
      {
        if (chdir(box.dir().c_str()) != 0) return;
        options.input_path = "calc.y";
        options.skeleton_option = "skel.c";
        options.header_skeleton_option = "skel.h";
        open_all_files();
        internal_error("map_goto");
      },
      "^internal error, map_goto\n$");
  EXPECT_EQ(box.leftover_temporaries().size(), 3u);
  options.input_path = options.skeleton_option = options.header_skeleton_option = nullptr;
}

}  // namespace
