// The files of a run: the streams every stage reads or writes, opened here and closed by
// finish(). The parser and header files are only named here; finish() creates them from the
// temporary streams. The names themselves belong to this module (driver/file_paths.h); the
// stages see only the three that the generated text quotes.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// Every stream is null until opened, and again once finish() has closed it.
struct Streams {
  FILE* grammar_in = nullptr;          // the grammar file, read once from start to end
  FILE* skeleton_in = nullptr;         // the parser skeleton; the semantic one after
                                       // %semantic_parser
  FILE* header_skeleton_in = nullptr;  // the header skeleton
  FILE* report_out = nullptr;          // with -v: the report file (the new version, see
                                       // driver/final_file.h)
  FILE* actions_out = nullptr;         // temporary: the action switch, copied into the parser
                                       // at the end
  FILE* attrs_out = nullptr;           // temporary, stays empty; the .sth file (its new
                                       // version) once a semantic parser replaces it
  FILE* tables_out = nullptr;          // temporary: the start of the parser file; once the
                                       // parser file is begun, writes into it (finish.h)
  FILE* defines_out = nullptr;         // temporary, with -d: becomes the header file
  FILE* guard_out = nullptr;           // semantic parser only: the .guc file of guards (its
                                       // new version)
};
extern Streams streams;

// Derives every name and opens the grammar, both skeletons, the report (with -v) and the
// temporary streams, in that order; the first failure ends the run with status 2.
void open_all_files();
// For a run that only reads and analyses the grammar (pelko++-explain): opens the grammar and
// points the skeletons and every stream the reader writes, the semantic parser's files
// included, at the null device, so that no file is made. The grammar that cannot be opened
// ends the run with status 2.
void open_grammar_only();
// The first %semantic_parser: swaps in the semantic skeleton and opens the .sth and .guc files.
void open_semantic_files();

// Ends the run with status 2, naming the stream's file, when a read or a write on the stream
// has failed. Every read that meets the end of a file asks, since a failed read ends the same
// way.
void check_stream(FILE* stream);
// Makes sure a temporary stream holds every byte written to it, then rewinds it for reading.
void rewind_temporary(FILE* stream);
// Reads up to size bytes of a rewound temporary stream straight from its file, without a
// copy through the stream's buffer; fewer only at the end of the file. A failed read ends
// the run as check_stream does.
size_t read_temporary(FILE* stream, char* to, size_t size);
// The bytes that the copies made one after another as the output is written read into: the
// actions into the tables, the user code, each final file. Each reads at most
// kCopyBlockRead bytes at a time, after a few kept ones and before an end mark. Sharing
// one block, they touch its pages once rather than each its own.
inline constexpr size_t kCopyBlockRead = 1 << 16;
extern char output_copy_block[kCopyBlockRead + 16];
// Closes the temporary of tables_out, read to its end by now, and makes tables_out a stream
// that hands what is written to it to write(cookie, ...) instead, through the temporary's
// buffer.
void redirect_tables_out(cookie_write_function_t* write, void* cookie);
// Appends the whole of from, read from its start, to to; a failed write to from or a failed
// read ends the run. Copies in large blocks: the action switch of a big grammar goes through
// here.
void copy_stream(FILE* from, FILE* to);

// Writes a short text into the stream's buffer a byte at a time: for the few bytes of a
// name or a number this costs less than the call chain of fputs or fwrite.
inline void put_text(FILE* out, std::string_view text) {
  for (char c : text) putc_unlocked(c, out);
}

// The skeletons actually opened, as #line directives name them.
const std::string& skeleton_path();
const std::string& header_skeleton_path();
// The semantic parser's attribute file, which the parser file includes.
const std::string& sth_path();
