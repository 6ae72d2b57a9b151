// Skeleton sections and the grammar file's user code, copied into the generated files.
#pragma once

#include <cstdio>

class LineMarkerFix;

// Both skeletons are read from their first line on. Called once per run before the first
// section is copied.
void start_skeletons();
// %semantic_parser has replaced the parser skeleton: the new file's lines count from its
// own start.
void restart_parser_skeleton();

// Copies the next "$"-ended section of a skeleton (skeleton_in or header_skeleton_in)
// to out, each "@" replaced by the parser name, between #line directives naming the
// skeleton; the closing one is followed by the "#line @" marker.
void copy_skeleton_section(FILE* skeleton, FILE* out);
// Copies the rest of grammar_in, past what the lexer has read (the user code after the
// second "%%", which begins on user_code_line), to parser, the end of the parser file's
// text; the text of its %header{ ... %} blocks also goes to defines_out with -d.
void copy_user_code(LineMarkerFix& parser);
