#include "reader/copying.h"

#include "driver/diagnostics.h"
#include "output/number_list.h"
#include "reader/lexer.h"

namespace {

// Where copied text goes: a sink's streams, or a block of text in memory.
struct SinkOutput {
  const Sink& sink;
  void put(int c) const { sink.put(c); }
};
struct BlockOutput {
  TextBlock& block;
  void put(int c) const { block.append(static_cast<char>(c)); }
};

template <typename Output>
void copy_literal_to(int quote, Output out) {
  for (;;) {
    int c = read_char();
    if (c == '\n' || c == EOF) fatal_error("unterminated string");
    out.put(c);
    if (c == quote) return;
    if (c == '\\') {
      c = read_char();
      if (c == EOF) fatal_error("unterminated string");
      out.put(c);
    }
  }
}

template <typename Output>
int copy_comment_to(Output out, const char* unterminated_message) {
  int kind = read_char();
  if (kind != '*' && kind != '/') return kind;
  out.put(kind);
  int previous = 0;
  for (;;) {
    int c = read_char();
    if (c == EOF) fatal_error(unterminated_message);
    out.put(c);
    if (c == '\n' && kind == '/') return kCommentCopied;
    if (kind == '*' && previous == '*' && c == '/') return kCommentCopied;
    previous = c;
  }
}

}  // namespace

void copy_literal(int quote, const Sink& sink) {
  copy_literal_to(quote, SinkOutput{sink});
}

void copy_literal(int quote, TextBlock& block) {
  copy_literal_to(quote, BlockOutput{block});
}

int copy_comment_after_slash(const Sink& sink, const char* unterminated_message) {
  return copy_comment_to(SinkOutput{sink}, unterminated_message);
}

int copy_comment_after_slash(TextBlock& block, const char* unterminated_message) {
  return copy_comment_to(BlockOutput{block}, unterminated_message);
}
