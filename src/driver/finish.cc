#include "driver/finish.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "driver/diagnostics.h"
#include "driver/file_paths.h"
#include "driver/files.h"
#include "driver/options.h"
#include "driver/tracked_files.h"
#include "output/skeleton.h"
#include "reader/grammar.h"

namespace {

// Set on the first entry of finish(); a failure while writing the final files enters
// again only to clean up.
bool finishing = false;

FinalFile parser_file;
FinalFile header_file;

// Every final file, in the order the complete ones are put in place.
FinalFile* const final_files[] = {&report_file, &sth_file, &guc_file, &parser_file, &header_file};

void close_stream(FILE*& stream) {
  if (stream != nullptr) fclose(stream);
  stream = nullptr;
}

// The parser file's text from begin_parser_file() on: tables_out writes into it.
std::optional<LineMarkerFix> parser_text;

ssize_t write_parser_text(void* text, const char* bytes, size_t size) {
  static_cast<LineMarkerFix*>(text)->write(bytes, size);
  return static_cast<ssize_t>(size);
}

// The user code comes straight from the grammar file, at the end.
void write_parser_file() {
  close_stream(streams.tables_out);
  copy_user_code(*parser_text);
  close_final_file(parser_file);
}

void write_header_file() {
  rewind_temporary(streams.defines_out);
  FILE* header = open_final_file(header_file, paths.header_path, "b_he");
  fprintf(header, "#ifndef YY_%s_h_included\n", settings.parser_name.c_str());
  fprintf(header, "#define YY_%s_h_included\n", settings.parser_name.c_str());
  LineMarkerFix text(header, 3, line_file_name(paths.header_path));
  copy_temporary(streams.defines_out, text);
  int last = text.last();
  check_stream(streams.defines_out);
  close_stream(streams.defines_out);
  // a header block of the user code may end without a newline; #endif must start a line
  if (last != '\n' && last != EOF) putc('\n', header);
  fputs("#endif\n", header);
  close_final_file(header_file);
}

// The final files are all complete before the first is put in place, so that a failure
// leaves every older one as it was: a new parser beside an old header would be newer than
// the grammar and never remade.
void write_final_files() {
  close_final_file(report_file);
  close_final_file(sth_file);
  close_final_file(guc_file);
  write_parser_file();
  if (options.defines_flag) write_header_file();
  for (FinalFile* file : final_files) commit_final_file(*file);
}

// A grammar error found once the report was begun: what the report holds explains it (the
// useless symbols behind a start symbol that derives nothing, the whole report beside an
// undefined symbol), so it takes the older report's place. An empty one does not.
void keep_report_of_failed_run() {
  if (report_file.stream == nullptr || ftell(report_file.stream) <= 0) return;
  close_final_file(report_file);
  commit_final_file(report_file);
}

}  // namespace

bool write_parser_text_directly(FILE* stream, const char* bytes, size_t size) {
  if (!parser_text || stream != streams.tables_out) return false;
  fflush_unlocked(stream);
  parser_text->write(bytes, size);
  return true;
}

void begin_parser_file() {
  rewind_temporary(streams.tables_out);
  FILE* parser = open_final_file(parser_file, paths.parser_path, "b_pa");
  fprintf(parser, "#define YY_%s_h_included\n", settings.parser_name.c_str());
  LineMarkerFix& text = parser_text.emplace(parser, 2, line_file_name(paths.parser_path));
  copy_temporary(streams.tables_out, text);
  check_stream(streams.tables_out);
  redirect_tables_out(write_parser_text, &text);
}

FILE* open_or_die(const char* name, const char* mode) {
  FILE* stream = fopen(name, mode);
  if (stream == nullptr) report_file_failure(name);
  return stream;
}

void report_file_failure(const char* name) {
  const char* reason = strerror(errno);
  fprintf(stderr, "%s: %s: %s\n", program_name, name, reason);
  finish(2);
}

std::string line_file_name(const std::string& path) {
  std::string quoted;
  quoted.reserve(path.size());
  char previous = 0;
  for (char c : path) {
    unsigned char byte = c;
    if (c == '\\' || c == '"') {
      quoted += '\\';
      quoted += c;
    } else if (c == '\n') {
      quoted += "\\n";
    } else if (byte < 0x20 || byte == 0x7f) {
      char octal[5];
      snprintf(octal, sizeof octal, "\\%03o", byte);
      quoted += octal;
    } else if (c == '?' && previous == '?') {
      // "??" would begin a trigraph where a compiler still reads them
      quoted += "\\?";
    } else {
      quoted += c;
    }
    previous = c;
  }
  return quoted;
}

int count_newlines(const char* from, const char* to) {
  using Bytes = unsigned char __attribute__((vector_size(16)));
  constexpr Bytes kNewlines = Bytes{} + '\n';
  // Each byte of a vector counts the newlines at its place in a piece, four vectors a step:
  // 63 steps keep every count below 256.
  constexpr ptrdiff_t kStep = 64;
  constexpr ptrdiff_t kPiece = 63 * kStep;
  int count = 0;
  while (to - from >= kStep) {
    const char* const piece_end = from + std::min(kPiece, (to - from) / kStep * kStep);
    Bytes counts{};
    for (; from != piece_end; from += kStep) {
      Bytes bytes[4];
      std::memcpy(bytes, from, sizeof bytes);
      // a comparison gives all ones, minus one, where the byte is a newline
      counts -= (Bytes)(bytes[0] == kNewlines) + (Bytes)(bytes[1] == kNewlines);
      counts -= (Bytes)(bytes[2] == kNewlines) + (Bytes)(bytes[3] == kNewlines);
    }
    uint64_t halves[2];
    std::memcpy(halves, &counts, sizeof halves);
    for (uint64_t half : halves) {
      // the eight byte counts summed in pairs, then the four pair sums in the top 16 bits
      constexpr uint64_t kLowBytes = 0x00ff00ff00ff00ff;
      uint64_t pairs = (half & kLowBytes) + (half >> 8 & kLowBytes);
      count += static_cast<int>(pairs * 0x0001000100010001 >> 48);
    }
  }
  for (; from != to; ++from) count += *from == '\n';
  return count;
}

// A marker is found by its '@', rare in generated text, and the lines are counted only up
// to each marker found: parser files run to megabytes.
void LineMarkerFix::write(const char* text, size_t size) {
  if (size == 0) return;
  const char* const end = text + size;
  const char* run = text;      // start of the bytes not yet copied
  const char* counted = text;  // the newlines before here are counted
  for (const char* at = text; at != end; ++at) {
    at = static_cast<const char*>(memchr(at, '@', static_cast<size_t>(end - at)));
    if (at == nullptr) break;
    if (!follows_marker_start(text, at)) continue;
    line_ += count_newlines(counted, at);
    counted = at;
    fwrite_unlocked(run, 1, static_cast<size_t>(at - run), final_);
    fprintf(final_, "%d \"%s\"", line_ + 1, name_.c_str());
    run = at + 1;
  }
  fwrite_unlocked(run, 1, static_cast<size_t>(end - run), final_);
  line_ += count_newlines(counted, end);
  last_ = static_cast<unsigned char>(end[-1]);
  if (size >= kBeforeAtSize) {
    std::memcpy(tail_, end - kBeforeAtSize, kBeforeAtSize);
  } else {
    std::memmove(tail_, tail_ + size, kBeforeAtSize - size);
    std::memcpy(tail_ + kBeforeAtSize - size, text, size);
  }
}

// Whether the bytes before at, in text and before it, are those before a marker's '@'.
bool LineMarkerFix::follows_marker_start(const char* text, const char* at) const {
  size_t in_text = static_cast<size_t>(at - text);
  if (in_text >= kBeforeAtSize) return memcmp(at - kBeforeAtSize, kBeforeAt, kBeforeAtSize) == 0;
  size_t in_tail = kBeforeAtSize - in_text;
  return memcmp(tail_ + kBeforeAtSize - in_tail, kBeforeAt, in_tail) == 0 &&
         memcmp(text, kBeforeAt + in_tail, in_text) == 0;
}

// The temporary is read in large blocks, past stdio.
void copy_temporary(FILE* temporary, LineMarkerFix& text) {
  for (;;) {
    size_t got = read_temporary(temporary, output_copy_block, kCopyBlockRead);
    text.write(output_copy_block, got);
    if (got < kCopyBlockRead) break;  // a short read has met the end
  }
}

void finish(int status) {
  // From here on the final files' streams are closed through their records only.
  streams.report_out = streams.guard_out = nullptr;
  if (streams.attrs_out == sth_file.stream) streams.attrs_out = nullptr;
  if (!finishing) {
    finishing = true;
    close_stream(streams.skeleton_in);
    if (status == 0 && parser_text) write_final_files();
    if (status == 1) keep_report_of_failed_run();
  }
  // before the parser file it may write into is closed
  close_stream(streams.tables_out);
  // What is left after a failure: nothing of it takes the place of an older file.
  for (FinalFile* file : final_files) discard_final_file(*file);
  // the parser file has taken the action switch and the user code from these
  close_stream(streams.actions_out);
  close_stream(streams.grammar_in);
  close_stream(streams.attrs_out);
  close_stream(streams.header_skeleton_in);
  close_stream(streams.defines_out);
  remove_tracked_file(paths.actions_temp_path);
  remove_tracked_file(paths.attrs_temp_path);
  remove_tracked_file(paths.tables_temp_path);
  remove_tracked_file(paths.defines_temp_path);
  // The model's tables go back to the system with the process; freeing them piece by piece
  // in the destructors costs a large grammar's run several per cent. The sanitizer build
  // exits normally, so that its leak check runs.
#ifdef __SANITIZE_ADDRESS__
  exit(status);
#else
  fflush(nullptr);
  _exit(status);
#endif
}
