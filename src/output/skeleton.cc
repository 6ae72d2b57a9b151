#include "output/skeleton.h"

#include <sys/stat.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "driver/diagnostics.h"
#include "driver/files.h"
#include "driver/finish.h"
#include "driver/options.h"
#include "output/number_list.h"
#include "reader/grammar.h"
#include "reader/lexer.h"

namespace {

// A skeleton is read whole before its first section is copied; sections are then copied
// in runs between the bytes that matter ('@', '$'), not a byte at a time through stdio.
struct SkeletonText {
  // The file's bytes, and text their view: read into place, not zeroed first.
  std::unique_ptr<char[]> bytes;
  std::string_view text;
  std::string quoted_path;  // the file's name as #line directives quote it
  size_t position = 0;      // where the next section starts
  bool loaded = false;
  int line = 1;  // line of the skeleton at position, counting from 1
};

SkeletonText parser_skeleton;
SkeletonText header_skeleton;

// The text is read straight into its bytes, sized from the file's length, without a
// buffer of the stream's own: one read takes a skeleton whole, and the next finds its end.
void load(SkeletonText& skeleton, FILE* stream) {
  setvbuf(stream, nullptr, _IONBF, 0);
  struct stat status;
  bool regular = fstat(fileno(stream), &status) == 0 && S_ISREG(status.st_mode);
  size_t size = (regular ? static_cast<size_t>(status.st_size) : 0) + 1;
  auto bytes = std::make_unique_for_overwrite<char[]>(size);
  size_t held = 0;
  for (;;) {
    held += fread_unlocked(bytes.get() + held, 1, size - held, stream);
    if (held < size) break;
    auto larger = std::make_unique_for_overwrite<char[]>(size + (1 << 16));
    std::memcpy(larger.get(), bytes.get(), held);
    bytes = std::move(larger);
    size += 1 << 16;
  }
  check_stream(stream);
  skeleton.bytes = std::move(bytes);
  skeleton.text = std::string_view(skeleton.bytes.get(), held);
  skeleton.loaded = true;
}

// Copies text[from, to) with each '@' replaced by the parser name.
void copy_with_name(std::string_view text, size_t from, size_t to, TextBlock& out) {
  while (from < to) {
    const char* at = static_cast<const char*>(memchr(text.data() + from, '@', to - from));
    size_t end = at != nullptr ? static_cast<size_t>(at - text.data()) : to;
    out.append(text.substr(from, end - from));
    if (at == nullptr) return;
    out.append(settings.parser_name);
    from = end + 1;
  }
}

// "#line n "file"" and the text around it.
void write_line_directive(TextBlock& out, std::string_view before, int line,
                          const std::string& file, std::string_view after) {
  out.append(before);
  out.append("#line ");
  out.append_decimal(line);
  out.append(" \"");
  out.append(file);
  out.append("\"");
  out.append(after);
}

}  // namespace

void start_skeletons() {
  parser_skeleton = SkeletonText();
  header_skeleton = SkeletonText();
}

void restart_parser_skeleton() {
  parser_skeleton = SkeletonText();
}

// A section is put together in memory: it is many pieces between the '@'s, and a stream
// call for each cost more than the copy.
void copy_skeleton_section(FILE* stream, FILE* out) {
  bool header = stream == streams.header_skeleton_in;
  SkeletonText& skeleton = header ? header_skeleton : parser_skeleton;
  if (!skeleton.loaded) {
    load(skeleton, stream);
    skeleton.quoted_path = line_file_name(header ? header_skeleton_path() : skeleton_path());
  }
  const std::string& file = skeleton.quoted_path;
  TextBlock block(out);
  if (!options.no_lines_flag) write_line_directive(block, "\n", skeleton.line, file, "\n");
  std::string_view text = skeleton.text;
  size_t from = skeleton.position;
  size_t dollar = text.find('$', from);
  size_t end = dollar == std::string_view::npos ? text.size() : dollar;
  copy_with_name(text, from, end, block);
  skeleton.line += count_newlines(text.data() + from, text.data() + end);
  if (dollar == std::string_view::npos) {
    skeleton.position = text.size();
    return;
  }
  skeleton.position = dollar + 1;
  if (!options.no_lines_flag)
    write_line_directive(block, "\n/* ", skeleton.line, file, " */\n#line @\n");
}

namespace {

// A byte repeated across a vector of sixteen: the search for the bytes that matter in the
// user code compares sixteen bytes with each of them at once.
using Bytes = unsigned char __attribute__((vector_size(16)));
constexpr Bytes repeated(unsigned char byte) {
  return Bytes{} + byte;
}

// The first byte from `from` on that is one of stops, or that is stops[0] once the bits of
// kFirstWith are set in it: two stops that differ in those bits alone take one comparison.
// The user code can run to most of the grammar file, and its stops are a few dozen bytes
// apart. The caller puts a stop byte after the bytes it holds and keeps fifteen readable
// bytes after that one.
template <unsigned char kFirstWith = 0, size_t kCount>
const char* find_stop(const char* from, const Bytes (&stops)[kCount]) {
  for (;; from += 16) {
    Bytes bytes;
    std::memcpy(&bytes, from, sizeof bytes);
    auto hits = (kFirstWith != 0 ? bytes | kFirstWith : bytes) == stops[0];
    for (size_t k = 1; k < kCount; ++k) hits |= bytes == stops[k];
    uint64_t halves[2];  // a byte that is a stop is all ones in them
    static_assert(sizeof halves == sizeof hits);
    std::memcpy(halves, &hits, sizeof halves);
    if ((halves[0] | halves[1]) == 0) continue;
    uint64_t half = halves[0] != 0 ? halves[0] : halves[1];
    int first = std::endian::native == std::endian::little ? std::countr_zero(half)
                                                           : std::countl_zero(half);
    return from + (halves[0] != 0 ? 0 : 8) + first / 8;
  }
}

// Whether a byte of the user code stands in plain text, where a marker can be.
struct CodeScan {
  int previous = 0;
  bool escaped = false;  // the previous byte was an unescaped backslash
  bool block_comment = false;
  bool line_comment = false;
  int quote = 0;  // the quote character of an open quoted text

  bool plain() const { return !escaped && !block_comment && !line_comment && quote == 0; }

  void scan(int c) {
    if (escaped) {
      escaped = false;
    } else if (c == '\\') {
      escaped = true;
    } else if (block_comment) {
      if (c == '/' && previous == '*') block_comment = false;
    } else if (line_comment) {
      if (c == '\n') line_comment = false;
    } else if (c == '"' || c == '\'') {
      if (quote == 0)
        quote = c;
      else if (quote == c)
        quote = 0;
    } else if (quote == 0) {
      if (c == '*' && previous == '/') block_comment = true;
      if (c == '/' && previous == '/') line_comment = true;
    }
    previous = c;
  }

  // The first byte from `from` on that can change the state, or begin a marker, outside an
  // escape; every byte before it only becomes the previous one. A backslash stops the
  // search in every state.
  const char* next_stop(const char* from) const {
    // '%' (0x25) and '\'' (0x27) differ in one bit, which the first comparison sets
    static_assert(('%' | 2) == '\'');
    static constexpr Bytes kPlain[] = {repeated('\''), repeated('\\'), repeated('"'),
                                       repeated('/')};
    static constexpr Bytes kBlockComment[] = {repeated('\\'), repeated('/')};
    static constexpr Bytes kLineComment[] = {repeated('\\'), repeated('\n')};
    static constexpr Bytes kDoubleQuoted[] = {repeated('\\'), repeated('"')};
    static constexpr Bytes kSingleQuoted[] = {repeated('\\'), repeated('\'')};
    if (block_comment) return find_stop(from, kBlockComment);
    if (line_comment) return find_stop(from, kLineComment);
    if (quote == '"') return find_stop(from, kDoubleQuoted);
    if (quote == '\'') return find_stop(from, kSingleQuoted);
    // a star opens a comment only after a slash, so only then is the next byte looked at
    if (previous == '/') return from;
    return find_stop<2>(from, kPlain);
  }
};

}  // namespace

// The user code is read in blocks and copied in runs between markers: it can be the
// larger part of the grammar file, and a byte at a time through stdio cost more than
// deciding where the markers are. Its lines are not counted here: every byte of it but the
// markers, which hold no newline, goes to the parser file, whose text counts its own.
void copy_user_code(LineMarkerFix& parser) {
  std::string file = line_file_name(options.input_path);
  if (!options.no_lines_flag) {
    std::string directive = "#line " + std::to_string(user_code_line) + " \"" + file + "\"\n";
    parser.write(directive.data(), directive.size());
  }
  const int first_parser_line = parser.line();  // where the user code's first line went
  static const std::string open_marker = "%header{";
  static const std::string close_marker = "%}";
  FILE* header = options.defines_flag ? streams.defines_out : nullptr;
  bool in_block = false;
  size_t matched = 0;  // the marker's first characters, the last bytes read
  CodeScan scan;
  // Past the bytes read, a backslash, a stop byte in every state of the scan, ends the
  // search for the next stop without a bound of its own; the search reads up to 15 bytes
  // beyond it.
  static_assert(kCopyBlockRead + 16 <= sizeof output_copy_block);
  char* const buffer = output_copy_block;
  const size_t capacity = kCopyBlockRead;
  size_t held = 0;  // bytes in the buffer; the first ones may be a partial marker
  size_t run = 0;   // the bytes from here on are copied unless a marker takes them
  auto copy_run = [&](size_t end) {
    parser.write(buffer + run, end - run);
    if (in_block && header != nullptr) fwrite_unlocked(buffer + run, 1, end - run, header);
    run = end;
  };
  bool at_end = false;
  while (!at_end) {
    size_t wanted = capacity - held;
    size_t got = read_grammar_rest(buffer + held, wanted);
    at_end = got < wanted;  // a short read has met the end
    if (got == 0) break;
    size_t end = held + got;
    buffer[end] = '\\';
    for (size_t i = held; i < end; ++i) {
      // Outside a marker and an escape, the bytes up to the next stop of the scan's state
      // change nothing but the previous byte.
      if (matched == 0 && !scan.escaped) {
        size_t start = i;
        i = static_cast<size_t>(scan.next_stop(buffer + i) - buffer);
        if (i > start) scan.previous = static_cast<unsigned char>(buffer[i - 1]);
        if (i == end) break;
      }
      int c = static_cast<unsigned char>(buffer[i]);
      // most stops are quotes, slashes and backslashes, which can neither begin nor complete a
      // marker
      if (matched == 0 && c != '%') {
        scan.scan(c);
        continue;
      }
      const std::string& marker = in_block ? close_marker : open_marker;
      // a complete marker takes effect when the next byte is read
      if (matched == marker.size()) {
        in_block = !in_block;
        matched = 0;
        // the bytes before the marker are in the parser file already
        if (in_block && header != nullptr && !options.no_lines_flag) {
          int line = user_code_line + parser.line() - first_parser_line;
          fprintf(header, "\n#line %d \"%s\"\n", line, file.c_str());
        }
      }
      const std::string& sought = in_block ? close_marker : open_marker;
      bool plain = scan.plain();
      // a byte that breaks a partial match may begin the marker afresh
      if (plain && c == sought[matched])
        ++matched;
      else
        matched = plain && c == sought[0] ? 1 : 0;
      // the marker itself is not copied
      if (matched == sought.size()) {
        copy_run(i + 1 - matched);
        run = i + 1;
      }
      scan.scan(c);
    }
    // A partial marker at the end stays in the buffer, to be copied or dropped once the
    // next block tells; it holds no newline.
    size_t partial = matched < (in_block ? close_marker : open_marker).size() ? matched : 0;
    copy_run(end - partial);
    memmove(buffer, buffer + end - partial, partial);
    held = partial;
    run = 0;
  }
  // a marker left unfinished by the end of the file is ordinary text
  copy_run(held);
}
