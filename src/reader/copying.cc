/*
 * Copies literals and comments from the grammar input verbatim, either to a sink's streams or into
 * an in-memory TextBlock. Each copier reads one character at a time through read_char, which
 * counts newlines. After any character that is not a stop byte, it takes the rest of the run
 * straight from the lexer's block with take_plain_run. Two small output adapters let both
 * templates use the same put and write calls for either destination.
 */
#include "reader/copying.h"

#include "driver/diagnostics.h"
#include "output/number_list.h"
#include "reader/lexer.h"

std::string_view take_plain_run(const StopBytes& stops) {
  // The block ends in a newline, a stop byte: the scan needs no bound check.
  const unsigned char* start = grammar_input.next;
  const unsigned char* stop = start;
  while (!stops[*stop]) ++stop;
  grammar_input.next = stop;
  return {reinterpret_cast<const char*>(start), size_t(stop - start)};
}

namespace {

constexpr StopBytes kLiteralStops = stop_bytes("'\"\\");
constexpr StopBytes kCommentStops = stop_bytes("*");

// Where copied text goes: a sink's streams, or a block of text in memory.
struct SinkOutput {
  const Sink& sink;
  void put(int c) const { sink.put(c); }
  void write(std::string_view text) const {
    fwrite_unlocked(text.data(), 1, text.size(), sink.first);
    if (sink.second != nullptr) fwrite_unlocked(text.data(), 1, text.size(), sink.second);
  }
};
struct BlockOutput {
  TextBlock& block;
  void put(int c) const { block.append(static_cast<char>(c)); }
  void write(std::string_view text) const { block.append(text); }
};

template <typename Output>
void copy_literal_to(int quote, Output out) {
  for (;;) {
    int c = read_char();
    if (c == '\n' || c == EOF) fatal_error("unterminated string");
    out.put(c);
    if (c == quote) return;
    // A backslash is itself a stop, so no run is taken before its escaped character is copied, and
    // an escaped quote never closes the literal.
    if (!kLiteralStops[c]) out.write(take_plain_run(kLiteralStops));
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
  // Any other character opens no comment; it is returned read but unwritten, for the caller.
  if (kind != '*' && kind != '/') return kind;
  out.put(kind);
  int previous = 0;
  for (;;) {
    int c = read_char();
    if (c == EOF) fatal_error(unterminated_message);
    out.put(c);
    if (c == '\n' && kind == '/') return kCommentCopied;
    if (kind == '*' && previous == '*' && c == '/') return kCommentCopied;
    previous = c;  // a run after c holds no star either
    if (!kCommentStops[c]) out.write(take_plain_run(kCommentStops));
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

void copy_plain_run(const StopBytes& stops, const Sink& sink) {
  // Steps back one byte so that the run written begins with the character read last.
  --grammar_input.next;
  SinkOutput{sink}.write(take_plain_run(stops));
}
