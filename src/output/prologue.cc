#include "output/prologue.h"

#include <cstdio>
#include <string>

#include "driver/files.h"
#include "driver/options.h"
#include "output/sink.h"
#include "output/skeleton.h"
#include "reader/grammar.h"

namespace {

// Nothing of the header is read or written without -d.
void header_section() {
  if (options.defines_flag) copy_skeleton_section(streams.header_skeleton_in, streams.defines_out);
}

void parser_section() {
  copy_skeleton_section(streams.skeleton_in, streams.tables_out);
}

void write_name_prefix_macros(const Sink& sink) {
  static const char* const formats[] = {
      "#define YY_%s_PARSE %sparse\n", "#define YY_%s_LEX %slex\n",
      "#define YY_%s_ERROR %serror\n", "#define YY_%s_LVAL %slval\n",
      "#define YY_%s_CHAR %schar\n",   "#define YY_%s_DEBUG %sdebug\n"};
  for (const char* format : formats)
    sink.print(format, settings.parser_name.c_str(), options.name_prefix_option);
}

// The grammar's name as it stands inside the banner comment: a "*/" in it would end the
// comment early and a "/*" draw a warning, so a backslash splits each.
std::string comment_file_name(const char* path) {
  std::string text;
  for (const char* c = path; *c != '\0'; ++c) {
    text += *c;
    if ((c[0] == '*' && c[1] == '/') || (c[0] == '/' && c[1] == '*')) text += '\\';
  }
  return text;
}

}  // namespace

void emit_banner() {
  start_skeletons();
  fprintf(streams.tables_out, "\n/*  A Pelko++ parser, made from %s  */\n\n",
          comment_file_name(options.input_path).c_str());
  fprintf(streams.tables_out, " /* with Pelko++ version %s  */\n\n", version_text);
  parser_section();
  header_section();
}

void emit_declaration_defines() {
  const char* name = settings.parser_name.c_str();
  header_section();
  parser_section();
  // The header's copy has a blank line more. Kept: callers rely on the exact text.
  if (settings.pure_parser_flag) {
    fprintf(streams.tables_out, "#define YY_%s_PURE 1\n", name);
    if (options.defines_flag) fprintf(streams.defines_out, "#define YY_%s_PURE 1\n\n", name);
  }
  if (settings.semantic_parser_flag) {
    fprintf(streams.guard_out,
            "\n#include \"%s\"\nextern int yyerror;\nextern int yycost;\nextern char * yymsg;\n"
            "extern YYSTYPE yyval;\n\nyyguard(n, yyvsp, yylsp)\nregister int n;\n"
            "register YYSTYPE *yyvsp;\nregister YYLTYPE *yylsp;\n{\n  yyerror = 0;\n"
            "yycost = 0;\n  yymsg = 0;\nswitch (n)\n    {",
            sth_path().c_str());
    fprintf(streams.actions_out,
            "\n#include \"%s\"\nextern YYSTYPE yyval;\nextern int yychar;"
            "yyaction(n, yyvsp, yylsp)\nregister int n;\nregister YYSTYPE *yyvsp;\n"
            "register YYLTYPE *yylsp;\n{\n  switch (n)\n{",
            sth_path().c_str());
  } else {
    fputs("\n  switch (yyn) {\n", streams.actions_out);
  }
  header_section();
  parser_section();
  if (options.name_prefix_option != nullptr) write_name_prefix_macros(to_tables_and_header());
}

void emit_rule_defines() {
  const char* name = settings.parser_name.c_str();
  header_section();
  parser_section();
  if (options.debug_flag) to_tables_and_header().print("#define YY_%s_DEBUG %d\n", name, 1);
  header_section();
  parser_section();
  // The parser file and the header name the macro differently, and the header has it only
  // with -t. Kept: callers rely on the exact text.
  if (settings.locations_used) {
    fprintf(streams.tables_out, "#define YYLSP_%s_NEEDED\n", name);
    if (options.debug_flag && options.defines_flag)
      fprintf(streams.defines_out, "#define YY_%s_LSP_NEEDED\n", name);
  }
  if (settings.semantic_parser_flag) {
    fputs("\n    }\n}\n", streams.guard_out);
    fputs("\n    }\n}\n", streams.actions_out);
  } else {
    fputs("\n}\n", streams.actions_out);
  }
}
