// The grammar description tables: limit macros, token translation, and the rule and
// symbol tables, in the number-list layout.
#include "output/grammar_tables.h"

#include <gtest/gtest.h>

#include <string>

#include "support/parsed_tables.h"
#include "support/pipeline.h"
#include "support/sandbox.h"

namespace {

std::string grammar_tables(const std::string& grammar) {
  analyse(grammar);
  return captured_tables(emit_grammar_tables);
}

// The text from the line that starts with the given words up to the "};" that ends it.
std::string table(const std::string& text, const std::string& start) {
  size_t begin = text.find(start);
  if (begin == std::string::npos) return "(no " + start + ")";
  return text.substr(begin, text.find("};", begin) + 2 - begin);
}

// An empty first rule: its end marker is the first item, and its length is 0.
TEST(GrammarTables, EmptyFirstRule) {
  std::string text = grammar_tables("%%\ns: | s 'a' ;\n");
  EXPECT_TRUE(text.starts_with(
      "\n\n#define\tYYFINAL\t\t4\n#define\tYYFLAG\t\t-32768\n#define\tYYNTBASE\t4\n"));
  EXPECT_NE(text.find("\n#define YYTRANSLATE(x) ((unsigned)(x) <= 257 ? yytranslate[x] : 5)\n"),
            std::string::npos);
  EXPECT_EQ(table(text, "#if YY_x_DEBUG != 0\nstatic const short yyprhs"),
            "#if YY_x_DEBUG != 0\nstatic const short yyprhs[] = {     0,\n     0,     1\n};");
  EXPECT_EQ(table(text, "static const short yyrhs"),
            "static const short yyrhs[] = {     0,\n     4,     3,     0\n};");
  EXPECT_EQ(table(text, "static const short yyrline"),
            "static const short yyrline[] = { 0,\n     3,     3\n};");
  EXPECT_EQ(table(text, "static const char * const yytname"),
            "static const char * const yytname[] = {   \"$\",\"error\",\"$illegal.\",\"'a'\","
            "\"s\",\n\"\"\n};");
  EXPECT_EQ(table(text, "static const short yyr1"),
            "static const short yyr1[] = {     0,\n     4,     4\n};");
  EXPECT_EQ(table(text, "static const short yyr2"),
            "static const short yyr2[] = {     0,\n     0,     2\n};");
  EXPECT_TRUE(text.ends_with("\n};\n"));
}

// Element 0 stands on the header line; ten elements fill each line after it.
TEST(GrammarTables, TenElementsToALine) {
  std::string text = grammar_tables(
      "%%\ns: a b c d e f g h i 'z' ;\na: 'a' ;\nb: 'b' ;\nc: 'c' ;\nd: 'd' ;\n"
      "e: 'e' ;\nf: 'f' ;\ng: 'g' ;\nh: 'h' ;\ni: ;\n");
  EXPECT_EQ(table(text, "static const short yyr2"),
            "static const short yyr2[] = {     0,\n"
            "    10,     1,     1,     1,     1,     1,     1,     1,     1,     0\n};");
  EXPECT_EQ(table(text, "static const short yyprhs"),
            "static const short yyprhs[] = {     0,\n"
            "     0,    11,    13,    15,    17,    19,    21,    23,    25,    27\n};");
}

std::string grammar_with_tokens(int declared) {
  std::string grammar = "%token";
  for (int i = 0; i < declared; ++i) grammar += " T" + std::to_string(i);
  return grammar + "\n%%\ns: T0 ;\n";
}

// "$", "error" and "$illegal." count: 123 declared tokens make 126.
TEST(GrammarTables, TranslationIsCharUpTo126Tokens) {
  std::string text = grammar_tables(grammar_with_tokens(123));
  EXPECT_NE(text.find("\n#define\tYYNTBASE\t126\n"), std::string::npos);
  EXPECT_NE(text.find("\nstatic const char yytranslate[] = {     0,\n"), std::string::npos);
  text = grammar_tables(grammar_with_tokens(124));
  EXPECT_NE(text.find("\n#define\tYYNTBASE\t127\n"), std::string::npos);
  EXPECT_NE(text.find("\nstatic const short yytranslate[] = {     0,\n"), std::string::npos);
}

TEST(GrammarTables, TranslationMapsUserNumbersAndUnusedOnesToIllegal) {
  std::string text = grammar_tables("%token A 5 B\n%%\ns: A B 'b' ;\n");
  std::string translation = table(text, "static const char yytranslate");
  // 0 end of input, 5 A (3), 98 'b' (5), 256 error (1), 257 "$illegal." (2), 258 B (4)
  EXPECT_TRUE(translation.starts_with(
      "static const char yytranslate[] = {     0,\n"
      "     2,     2,     2,     2,     3,     2,     2,     2,     2,     2,\n"));
  EXPECT_TRUE(translation.ends_with("     2,     2,     2,     2,     2,     1,     2,     4\n};"));
  EXPECT_NE(
      translation.find("     2,     2,     2,     2,     2,     2,     2,     5,     2,     2,\n"),
      std::string::npos);
}

// Quotes and backslashes are escaped, bytes outside ASCII become octal, and a line is
// broken once a comma takes it past column 75.
TEST(GrammarTables, NamesAreEscapedAndWrapped) {
  std::string text = grammar_tables(
      "%token a_name_long_enough_to_reach_the_end_of_the_first_line\n%%\n"
      "s: '\"' '\\\\' '\\351' a_name_long_enough_to_reach_the_end_of_the_first_line x ;\n"
      "x: ;\n");
  EXPECT_EQ(table(text, "static const char * const yytname"),
            "static const char * const yytname[] = {   \"$\",\"error\",\"$illegal.\","
            "\"a_name_long_enough_to_reach_the_end_of_the_first_line\",\n"
            "\"'\\\"'\",\"'\\\\\\\\'\",\"'\\351'\",\"s\",\"x\",\"\"\n};");
}

// Names of every length up to 300, more of them than a 16 KB block holds, each whole
// between its quotes; a line breaks only after a comma, and the last before the end.
TEST(GrammarTables, NamesOfEveryLengthAcrossBlocks) {
  std::string tokens, rule = "s:", names = "\"$\",\"error\",\"$illegal.\"";
  for (int k = 0; k < 1500; ++k) {
    std::string name = "t" + std::to_string(k) + std::string(k % 300, 'x');
    tokens += "%token " + name + "\n";
    rule += " " + name;
    names += ",\"" + name + "\"";
  }
  names += ",\"s\",\"\"";
  std::string text =
      table(grammar_tables(tokens + "%%\n" + rule + " ;\n"), "static const char * const yytname");
  ASSERT_EQ(text.substr(text.size() - 3), "\n};");
  std::string joined;
  for (size_t at = 0; at + 3 < text.size(); ++at) {
    if (text[at] != '\n')
      joined += text[at];
    else
      EXPECT_EQ(text[at - 1], ',') << at;
  }
  EXPECT_EQ(joined, "static const char * const yytname[] = {   " + names);
}

// Rule lines past 32767 do not fit a short, and g++ refuses the narrowing outright: a
// grammar file that long gets an int yyrline, one line shorter keeps the short table.
TEST(GrammarTables, RuleLinesPast32767TakeAnIntTable) {
  std::string text = grammar_tables("%%\ns: 'a' ;" + std::string(32764, '\n') + "s: 'b' ;\n");
  EXPECT_EQ(table(text, "static const short yyrline"),
            "static const short yyrline[] = { 0,\n     3, 32767\n};");

  text = grammar_tables("%%\ns: 'a' ;" + std::string(32765, '\n') + "s: 'b' ;\n");
  std::string lines = table(text, "static const int yyrline");
  ASSERT_EQ(lines, "static const int yyrline[] = { 0,\n     3, 32768\n};");
  Sandbox box;
  box.write("lines.cc", lines + "\nint main() { return yyrline[2] == 32768 ? 0 : 1; }\n");
  RunResult run = box.run({"g++", "-std=c++17", "-Wall", "-Werror", "lines.cc", "-o", "lines"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(box.run({"./lines"}).status, 0);
}

// The semantic parser needs the right-hand sides outside the debug conditional, and the
// accessing symbol of every state.
TEST(GrammarTables, SemanticParserTables) {
  Sandbox box;
  box.write("g.y", "%semantic_parser\n%name t\n%%\ns: 'a' s | 'b' ;\n");
  box.write("skel.c", "");
  box.write("skel.h", "");
  box.write("skel.hai", "");
  RunResult run =
      box.pelko({"-l", "-S", "skel.c", "-H", "skel.h", "g.y"}, {{"PELKO_HAIRY", "skel.hai"}});
  ASSERT_EQ(run.status, 0) << run.err;
  std::string text = box.read("g.tab.c");
  EXPECT_NE(text.find("#include \"g.sth\"\n\n\n#define\tYYFINAL\t\t"), std::string::npos);
  EXPECT_NE(text.find("\n};\n\nstatic const short yyprhs[] = {     0,\n     0,     3\n};\n"
                      "\nstatic const short yyrhs[] = {     3,\n     5,     0,     4,     0\n};\n"
                      "\nstatic const short yystos[] = {     0,\n     3,     4,     5,     5,"
                      "     0,     0\n};\n\n#if YY_t_DEBUG != 0\nstatic const short yyrline"),
            std::string::npos)
      << text;
}

}  // namespace
