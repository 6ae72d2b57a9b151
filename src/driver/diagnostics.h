// Fatal diagnostics and the process-wide error state. Every fatal problem of every
// stage is reported here and leaves through finish(); nothing else ends the run.
#pragma once

// The first command-line word, printed before option, file and memory messages.
extern const char* program_name;
// 0, or 1 once a symbol is used in the rules but never defined; the final exit status.
extern int error_count;
// The grammar line that fatal messages name once the file is known. The lexer sets it as
// it reads (reader/lexer.h); after reading it stays at the last line read.
extern int message_line;

// Prints the message, prefixed by the grammar path and line once they are known, then
// finishes with status 1.
[[noreturn]] void fatal_error(const char* message);
// fatal_error with a printf-formatted message, cut at 199 characters.
[[noreturn]] __attribute__((format(printf, 1, 2))) void fatal_errorf(const char* format, ...);
// The fatal error for a table that would pass model_limit() entries of the named kind.
[[noreturn]] void limit_exceeded(const char* noun);
// A broken invariant of the generator itself: reported, then abort() without cleanup,
// so the temporary files stay for inspection.
[[noreturn]] void internal_error(const char* routine);

// Makes every failed allocation of the program print "memory exhausted" and finish
// with status 1.
void install_memory_handler();
