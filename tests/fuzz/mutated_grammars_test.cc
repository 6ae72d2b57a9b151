// Damaged grammars through the command line: the seed grammars of the fuzzer, cut short
// at every tenth byte and mutated by a seeded generator. Whatever the damage, pelko++
// must end with status 0 or 1 (never a signal or a sanitizer report), leave no temporary
// file, and replace its parser, header and report files exactly when the status is 0; a
// failed run leaves every older output byte for byte as it was, except that a grammar
// error may leave the report it began.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "support/marker_skeletons.h"
#include "support/sandbox.h"

namespace {

std::string read_seed(const std::string& name) {
  return source_file("tests/fuzz/seeds/" + name);
}

// The grammar as a C string literal, for failure messages.
std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += char(c);
    } else if (c >= 32 && c < 127) {
      out += char(c);
    } else {
      char octal[8];
      snprintf(octal, sizeof octal, "\\%03o", c);
      out += octal;
    }
  }
  return out + "\"";
}

// Mutations drawn from std::mt19937, whose sequence the standard fixes (the standard
// distributions may differ between libraries, so none is used).
class Mutator {
 public:
  explicit Mutator(uint32_t seed) : random_(seed) {}

  std::string mutate(std::string text) {
    for (size_t n = 1 + below(3); n > 0; --n) text = mutate_once(text);
    return text;
  }

 private:
  size_t below(size_t n) { return n == 0 ? 0 : random_() % n; }

  std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) result.push_back(line + "\n");
    return result;
  }
  static std::string join(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line;
    return text;
  }

  std::string mutate_once(std::string text) {
    // single characters that open, close or end something, and bytes a lexer may trip on
    static const std::string punctuation = std::string("{}%$@<>;:|,'\"/\\*=\n\r\t-0\xff") + '\0';
    static const char* const words[] = {"%%",    "%{",       "%}",   "%union {", "%token",
                                        "%prec", "$$",       "$<t>", "@1",       "/*",
                                        "//",    "%header{", "'\\x", "error",    "%guard"};
    size_t at = below(text.size() + 1);
    std::vector<std::string> split = lines(text);
    switch (below(7)) {
      case 0:  // flip one bit
        if (!text.empty()) text[at % text.size()] ^= char(1 << below(8));
        break;
      case 1:  // any byte in place of one
        if (!text.empty()) text[at % text.size()] = char(below(256));
        break;
      case 2:
        text.insert(at, 1, punctuation[below(punctuation.size())]);
        break;
      case 3:
        text.insert(at, words[below(std::size(words))]);
        break;
      case 4:  // duplicate a line
        if (!split.empty()) {
          size_t line = below(split.size());
          split.insert(split.begin() + line, split[line]);
          text = join(split);
        }
        break;
      case 5:  // drop a line
        if (!split.empty()) {
          split.erase(split.begin() + below(split.size()));
          text = join(split);
        }
        break;
      case 6:  // swap two lines
        if (!split.empty()) {
          std::swap(split[below(split.size())], split[below(split.size())]);
          text = join(split);
        }
        break;
    }
    return text;
  }

  std::mt19937 random_;
};

// Option sets taken in turn, so that every damaged grammar meets the header, the report,
// the debug macro, plain output without #line, and yacc mode.
const std::vector<std::vector<std::string>> kOptionSets = {
    {"-d", "-v"}, {"-d", "-l", "-t"}, {"-d", "-y", "-v"}, {"-d", "-p", "zz"}};

struct Outcomes {
  int succeeded = 0;
  int failed = 0;
};

void check_run(const std::string& grammar, const std::string& what, size_t index,
               Outcomes& outcomes) {
  Sandbox box;
  // the report's name follows -o: out.out
  const std::vector<std::string> outputs = {"out.c", "out.h", "out.out", "out.sth", "out.guc"};
  for (const std::string& name : outputs) box.write(name, "old " + name);
  std::vector<std::string> args = {"-o", "out.c"};
  const std::vector<std::string>& options = kOptionSets[index % kOptionSets.size()];
  bool verbose = std::find(options.begin(), options.end(), "-v") != options.end();
  args.insert(args.end(), options.begin(), options.end());
  // a sanitizer report ends the run with a signal instead of a status of its own
  Environment env = {{"PELKO_HAIRY", "p.skel"},
                     {"ASAN_OPTIONS", "abort_on_error=1"},
                     {"UBSAN_OPTIONS", "halt_on_error=1:abort_on_error=1"}};
  RunResult run = run_grammar(box, grammar, args, env);
  SCOPED_TRACE(what + ": " + quoted(grammar));
  EXPECT_TRUE(run.status == 0 || run.status == 1) << "status " << run.status << "\n" << run.err;
  EXPECT_EQ(run.err.find("internal error"), std::string::npos) << run.err;
  EXPECT_TRUE(box.leftover_temporaries().empty());
  for (const std::string& name : outputs) {
    bool replaced = box.read(name) != "old " + name;
    bool always_made = name == "out.c" || name == "out.h" || (name == "out.out" && verbose);
    if (run.status == 0) {
      EXPECT_TRUE(replaced || !always_made) << name;
    } else if (name == "out.out" && run.status == 1) {
      // a grammar error may leave the report it began, never an empty one
      EXPECT_FALSE(box.read(name).empty());
    } else {
      EXPECT_FALSE(replaced) << name;
    }
  }
  (run.status == 0 ? outcomes.succeeded : outcomes.failed)++;
}

class MutatedGrammars : public testing::TestWithParam<const char*> {};

TEST_P(MutatedGrammars, EndWithStatusZeroOrOneAndOutputOnlyOnSuccess) {
  const std::string seed = read_seed(GetParam());
  ASSERT_FALSE(seed.empty());
  Outcomes outcomes;
  size_t index = 0;
  for (size_t length = 0; length < seed.size(); length += 10, ++index)
    check_run(seed.substr(0, length), "cut at " + std::to_string(length), index, outcomes);
  Mutator mutator(uint32_t(seed.size()));
  for (int n = 0; n < 20; ++n, ++index)
    check_run(mutator.mutate(seed), "mutation " + std::to_string(n), index, outcomes);
  // both ends are reached, or the damage tells nothing
  EXPECT_GT(outcomes.succeeded, 0);
  EXPECT_GT(outcomes.failed, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, MutatedGrammars,
                         testing::Values("calc.y", "midrule.y", "usercode.y", "declarations.y"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           return name.substr(0, name.find('.'));
                         });

}  // namespace
