#include "reader/copying.h"

#include "driver/diagnostics.h"
#include "reader/lexer.h"

void copy_literal(int quote, const Sink& sink) {
  for (;;) {
    int c = read_char();
    if (c == '\n' || c == EOF) fatal_error("unterminated string");
    sink.put(c);
    if (c == quote) return;
    if (c == '\\') {
      c = read_char();
      if (c == EOF) fatal_error("unterminated string");
      sink.put(c);
    }
  }
}

int copy_comment_after_slash(const Sink& sink, const char* unterminated_message) {
  int kind = read_char();
  if (kind != '*' && kind != '/') return kind;
  sink.put(kind);
  int previous = 0;
  for (;;) {
    int c = read_char();
    if (c == EOF) fatal_error(unterminated_message);
    sink.put(c);
    if (c == '\n' && kind == '/') return kCommentCopied;
    if (kind == '*' && previous == '*' && c == '/') return kCommentCopied;
    previous = c;
  }
}
