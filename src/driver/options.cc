/*
 * Turns the command line into the global options. parse_command_line walks the words once, handing
 * each word that starts with two dashes to take_long_option and each other dashed word to
 * take_short_options. Both resolve the word to a short-option letter that apply_option stores or
 * acts on. Words that are not options are gathered, and the first becomes the grammar path. Each
 * rejected word prints a complaint and the usage text and ends the run with status 1 through
 * finish, before any file is open; -V and -u end it with status 0.
 */
#include "driver/options.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "driver/diagnostics.h"
#include "driver/finish.h"

Options options;

const char* const version_text = "pelko++ Version 1.21-8, written by the pelko++ developers\n";

namespace {

// In getopt style, a letter followed by ':' takes a value, so "o:" means -o needs one; the ':'
// itself is no option and is refused separately.
constexpr char short_options[] = "yvdltVuo:b:p:S:H:h:";

struct LongOption {
  const char* name;
  bool takes_value;
  char letter;  // the short option it stands for
};

// Several names may share a letter (--output-file and --output both give 'o'), but a shared letter
// does not make an abbreviation such as --out unique.
constexpr LongOption long_options[] = {
    {"debug", false, 't'},         {"defines", false, 'd'},
    {"file-prefix", true, 'b'},    {"fixed-output-files", false, 'y'},
    {"name-prefix", true, 'p'},    {"no-lines", false, 'l'},
    {"output-file", true, 'o'},    {"output", true, 'o'},
    {"verbose", false, 'v'},       {"version", false, 'V'},
    {"yacc", false, 'y'},          {"skeleton", true, 'S'},
    {"headerskeleton", true, 'H'}, {"header-file", true, 'h'},
    {"help", false, 'u'},          {"usage", false, 'u'},
};

// A bad command line: the complaint has been printed; nothing is open yet.
[[noreturn]] void reject_command_line() {
  print_usage(stderr);
  finish(1);
}

// The values are kept as pointers into argv, not copied. -V and -u end the process inside finish,
// so those cases need no break. Only letters from the two tables arrive here.
void apply_option(char letter, const char* value) {
  switch (letter) {
    case 'y':
      options.yacc_flag = true;
      break;
    case 'v':
      options.verbose_flag = true;
      break;
    case 'd':
      options.defines_flag = true;
      break;
    case 'l':
      options.no_lines_flag = true;
      break;
    case 't':
      options.debug_flag = true;
      break;
    case 'V':
      fputs(version_text, stdout);
      finish(0);
    case 'u':
      print_usage(stdout);
      finish(0);
    case 'o':
      options.output_option = value;
      break;
    case 'b':
      options.file_prefix_option = value;
      break;
    case 'p':
      options.name_prefix_option = value;
      break;
    case 'S':
      options.skeleton_option = value;
      break;
    case 'H':
      options.header_skeleton_option = value;
      break;
    case 'h':
      options.header_option = value;
      break;
  }
}

// -dv, -ofile, -o file. Returns the index of the last word consumed.
int take_short_options(int argc, char** argv, int index) {
  for (const char* letter = argv[index] + 1; *letter != '\0'; ++letter) {
    // A ':' is tested apart because strchr would find it in short_options and treat it as a
    // letter.
    const char* known = *letter == ':' ? nullptr : strchr(short_options, *letter);
    if (known == nullptr) {
      fprintf(stderr, "%s: illegal option -- %c\n", program_name, *letter);
      reject_command_line();
    }
    // A letter without a value is applied and the scan goes on to the next letter, so -dv sets
    // both -d and -v.
    if (known[1] != ':') {
      apply_option(*letter, nullptr);
      continue;
    }
    const char* value;
    // -ofile takes the rest of the word, and -o file takes the next word and advances index past
    // it. The break then ends the word, so in -vofile the o consumes "file" and no further letters
    // are read.
    if (letter[1] != '\0')
      value = letter + 1;
    else if (index + 1 < argc)
      value = argv[++index];
    else {
      fprintf(stderr, "%s: option requires an argument -- %c\n", program_name, *letter);
      reject_command_line();
    }
    apply_option(*letter, value);
    break;
  }
  return index;
}

// --name, --name=value, --name value, and unique abbreviations of the name.
// Returns the index of the last word consumed.
int take_long_option(int argc, char** argv, int index) {
  const char* word = argv[index];
  const char* name = word + 2;
  const char* name_end = name + strcspn(name, "=");
  size_t length = name_end - name;

  const LongOption* found = nullptr;
  int prefix_matches = 0;
  // An exact name wins at once, so --output is accepted though it also abbreviates --output-file.
  // Otherwise the first prefix match is kept, and it is used only when it is the sole one; --=x
  // matches every name and is ambiguous.
  for (const LongOption& option : long_options) {
    if (strncmp(option.name, name, length) != 0) continue;
    if (strlen(option.name) == length) {
      found = &option;
      prefix_matches = 1;
      break;
    }
    if (prefix_matches++ == 0) found = &option;
  }
  if (prefix_matches > 1) {
    // equal effects do not make an abbreviation unique
    fprintf(stderr, "%s: option `%s' is ambiguous\n", program_name, word);
    reject_command_line();
  }
  if (found == nullptr) {
    fprintf(stderr, "%s: unrecognized option `--%s'\n", program_name, name);
    reject_command_line();
  }

  const char* value = nullptr;
  if (*name_end == '=') {
    if (!found->takes_value) {
      fprintf(stderr, "%s: option `--%s' doesn't allow an argument\n", program_name, found->name);
      reject_command_line();
    }
    value = name_end + 1;
  } else if (found->takes_value) {
    if (index + 1 >= argc) {
      fprintf(stderr, "%s: option `%s' requires an argument\n", program_name, word);
      reject_command_line();
    }
    value = argv[++index];
  }
  apply_option(found->letter, value);
  return index;
}

}  // namespace

void parse_command_line(int argc, char** argv) {
  options = Options{};
  // Options may follow the grammar file unless POSIXLY_CORRECT asks to stop at the
  // first word that is not an option.
  const bool stop_at_argument = getenv("POSIXLY_CORRECT") != nullptr;
  std::vector<const char*> arguments;
  int index = 1;
  for (; index < argc; ++index) {
    const char* word = argv[index];
    if (strcmp(word, "--") == 0) {
      ++index;
      break;
    }
    // A lone "-" counts as an argument, not an option.
    if (word[0] != '-' || word[1] == '\0') {
      if (stop_at_argument) break;
      arguments.push_back(word);
    } else if (word[1] == '-') {
      index = take_long_option(argc, argv, index);
    } else {
      index = take_short_options(argc, argv, index);
    }
  }
  for (; index < argc; ++index) arguments.push_back(argv[index]);

  if (arguments.empty()) {
    fprintf(stderr, "%s: no grammar file given\n", program_name);
    finish(1);
  }
  if (arguments.size() > 1) fprintf(stderr, "%s: warning: extra arguments ignored\n", program_name);
  options.input_path = arguments.front();
}

// The text names --header-name, though the option is --header-file. Kept: callers rely on
// the exact text.
void print_usage(FILE* stream) {
  fprintf(stream,
          "Usage: %s [-dltvyVu] [-b file-prefix] [-p name-prefix]\n"
          "       [-o outfile] [-h headerfile]\n"
          "       [-S skeleton] [-H header-skeleton]\n"
          "       [--debug] [--defines] [--fixed-output-files] [--no-lines]\n"
          "       [--verbose] [--version] [--yacc] [--usage] [--help]\n"
          "       [--file-prefix=prefix] [--name-prefix=prefix]\n"
          "       [--skeleton=skeletonfile] [--headerskeleton=headerskeletonfile]\n"
          "       [--output=outfile] [--header-name=header] grammar-file\n",
          program_name);
}
