// Copying grammar text verbatim into the generated files: the literals and comments whose
// contents must not be read as grammar.
#pragma once

#include <array>
#include <string_view>

#include "output/sink.h"

class TextBlock;

// Copies a quoted literal whose opening quote has been read and written: through the
// same quote, a backslash taking the next character with it. A newline or the end of
// the file inside is "unterminated string". Actions copy into a block of their own.
void copy_literal(int quote, const Sink& sink);
void copy_literal(int quote, TextBlock& block);
// After a slash that has been written: when the next character opens a comment, copies
// the comment whole and returns kCommentCopied; otherwise returns that character (EOF
// included), which the caller processes next. The end of the file inside the comment is the
// fatal error with the given message.
inline constexpr int kCommentCopied = -2;
int copy_comment_after_slash(const Sink& sink, const char* unterminated_message);
int copy_comment_after_slash(TextBlock& block, const char* unterminated_message);

// The bytes that end a run of plain text copied in one piece (copy_plain_run). A newline
// always ends one: read_char counts it.
using StopBytes = std::array<bool, 256>;
constexpr StopBytes stop_bytes(std::string_view stops) {
  StopBytes table{};
  table['\n'] = true;
  for (char c : stops) table[static_cast<unsigned char>(c)] = true;
  return table;
}
// The bytes from the lexer's next unread one up to the next stop byte or the end of its
// block, consumed; none of them is a newline, so the line count stands.
std::string_view take_plain_run(const StopBytes& stops);
// Writes the character read last (neither EOF nor a newline) and the bytes after it up to
// the next stop byte or the end of the lexer's block, in one piece, and consumes them: a
// large %{ block or %union costs little more than its reading.
void copy_plain_run(const StopBytes& stops, const Sink& sink);
