#include "output/skeleton.h"

#include <sys/stat.h>

#include <array>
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
};

// The bytes that can change the CodeScan state, count a line or begin a marker.
constexpr std::array<bool, 256> kSpecial = [] {
  std::array<bool, 256> special{};
  for (unsigned char c : std::string_view("\\\"'/*%\n")) special[c] = true;
  return special;
}();

}  // namespace

// The user code is read in blocks and copied in runs between markers: it can be the
// larger part of the grammar file, and a byte at a time through stdio cost more than
// deciding where the markers are.
void copy_user_code() {
  std::string file = line_file_name(options.input_path);
  int line = user_code_line;
  if (!options.no_lines_flag) fprintf(streams.tables_out, "#line %d \"%s\"\n", line, file.c_str());
  static const std::string open_marker = "%header{";
  static const std::string close_marker = "%}";
  FILE* header = options.defines_flag ? streams.defines_out : nullptr;
  bool in_block = false;
  size_t matched = 0;  // the marker's first characters, the last bytes read
  CodeScan scan;
  // One byte more than is read, for a newline after the bytes read: the scan for the next
  // special byte then needs no bound of its own.
  static_assert(kCopyBlockRead + 1 <= sizeof output_copy_block);
  char* const buffer = output_copy_block;
  const size_t capacity = kCopyBlockRead;
  size_t held = 0;  // bytes in the buffer; the first ones may be a partial marker
  size_t run = 0;   // the bytes from here on are copied unless a marker takes them
  auto copy_run = [&](size_t end) {
    fwrite_unlocked(buffer + run, 1, end - run, streams.tables_out);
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
    buffer[end] = '\n';
    for (size_t i = held; i < end; ++i) {
      // Outside a marker and an escape, only the bytes in kSpecial change the scan or begin
      // a marker; the others are passed over, the last of them becoming the previous byte.
      // So are newlines outside a // comment, which only count a line.
      if (matched == 0 && !scan.escaped) {
        size_t start = i;
        for (;;) {
          while (!kSpecial[static_cast<unsigned char>(buffer[i])]) ++i;
          if (buffer[i] != '\n' || scan.line_comment || i == end) break;
          ++line;
          ++i;
        }
        if (i > start) scan.previous = static_cast<unsigned char>(buffer[i - 1]);
        if (i == end) break;
      }
      int c = static_cast<unsigned char>(buffer[i]);
      const std::string& marker = in_block ? close_marker : open_marker;
      // a complete marker takes effect when the next byte is read
      if (matched == marker.size()) {
        in_block = !in_block;
        matched = 0;
        if (in_block && header != nullptr && !options.no_lines_flag)
          fprintf(header, "\n#line %d \"%s\"\n", line, file.c_str());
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
      if (c == '\n') ++line;
    }
    // A partial marker at the end stays in the buffer, to be copied or dropped once the
    // next block tells.
    size_t partial = matched < (in_block ? close_marker : open_marker).size() ? matched : 0;
    copy_run(end - partial);
    memmove(buffer, buffer + end - partial, partial);
    held = partial;
    run = 0;
  }
  // a marker left unfinished by the end of the file is ordinary text
  copy_run(held);
}
