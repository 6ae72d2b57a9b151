// What a run that fails does to the files around it: it never touches the grammar, never
// leaves a cut or emptied output in place of a good older one, never leaves a temporary
// file, and never reports success. Read errors, full disks and directories that take no
// new file are injected with strace.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "support/fault_injection.h"
#include "support/sandbox.h"

namespace {

// A user code section longer than one buffer of the stream, so that a failed second read
// of the grammar falls in the middle of it.
const std::string kGrammar = "%name g\n%token A\n%%\ns: A { $$ = 1; } ;\n%%\n/* " +
                             std::string(5000, 'x') + " */\nint user_code;\n";
// The same with a symbol that is never defined: an error, after which the run goes on.
const std::string kGrammarWithError = "%name g\n%token A\n%%\ns: A { $$ = 1; } | b ;\n%%\n/* " +
                                      std::string(5000, 'x') + " */\nint user_code;\n";
const std::string kSemanticGrammar =
    "%name g\n%semantic_parser\n%token A\n%%\ns: A %guard $1 > 0; ;\n";
const std::string kSemanticNotice =
    "%semantic_parser no more supported in this version of pelko !!! \n errors will be done ! "
    "use classic pelko, use simple parser, or addapt this version to semantic parser\n";
const Environment kHairy = {{"PELKO_HAIRY", "p.skel"}};

// Every file a run may make, present from an earlier run.
const std::vector<std::string> kOldOutputs = {"g.tab.c", "g.tab.h", "g.out", "g.sth", "g.guc"};

struct Hazard {
  std::string name;
  std::vector<std::string> args;  // -S p.skel -H h.skel are added
  int status;
  // "{dir}" stands for the sandbox, "XXXXXX" for the random end of a temporary's name
  std::string err;
  Fault fault = {};  // no fault without a call
  std::string grammar_file = "g.y";
  std::string grammar = kGrammar;
  std::map<std::string, std::string> links = {};  // symbolic links made first, name to target
};

void PrintTo(const Hazard& hazard, std::ostream* out) {
  *out << hazard.name;
}

// The name of a temporary file (b_ and two letters) with its six random characters as
// XXXXXX.
std::string with_random_part_hidden(std::string err) {
  for (size_t at = err.find("b_"); at != std::string::npos; at = err.find("b_", at + 1)) {
    if (at + 10 > err.size() || !islower(err[at + 2]) || !islower(err[at + 3])) continue;
    bool random = true;
    for (size_t i = at + 4; i < at + 10; ++i) random = random && isalnum(err[i]);
    if (random) err.replace(at + 4, 6, "XXXXXX");
  }
  return err;
}

std::string real_path(const std::string& path) {
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) != nullptr ? resolved : path;
}

// The grammar, the marker skeletons and an older version of every output.
void prepare(const Sandbox& box, const Hazard& row) {
  for (const std::string& name : kOldOutputs) box.write(name, "old " + name + "\n");
  box.write(row.grammar_file, row.grammar);
  box.write("p.skel", source_file("tests/support/marker_parser.skel"));
  box.write("h.skel", source_file("tests/support/marker_header.skel"));
  for (const auto& [name, target] : row.links)
    std::filesystem::create_symlink(target, box.path(name));
}

class FileSafety : public testing::TestWithParam<Hazard> {};

TEST_P(FileSafety, FailsWithoutHarm) {
  const Hazard& row = GetParam();
  if (!row.fault.call.empty() && !fault_injection_available())
    GTEST_SKIP() << "strace cannot trace here";
  Sandbox box;
  prepare(box, row);
  std::map<std::string, std::string> before = box.files();
  std::vector<std::string> args = row.args;
  args.insert(args.end(), {"-S", "p.skel", "-H", "h.skel"});

  RunResult run = row.fault.call.empty() ? box.pelko(args, kHairy)
                                         : pelko_with_fault(box, args, row.fault, kHairy);

  EXPECT_EQ(run.status, row.status);
  std::string err = row.err;
  if (size_t at = err.find("{dir}"); at != std::string::npos)
    err.replace(at, 5, real_path(box.dir()));
  EXPECT_EQ(with_random_part_hidden(run.err), err);
  // the grammar and every older output as they were, no temporary file, nothing new
  EXPECT_EQ(box.files(), before);
}

const char* const kIoError = ": Input/output error\n";
const char* const kFull = ": No space left on device\n";

INSTANTIATE_TEST_SUITE_P(
    Files, FileSafety,
    testing::Values(
        // A read that fails is not the end of the file.
        Hazard{"GrammarUnreadable",
               {"g.y"},
               2,
               std::string("pelko++: g.y") + kIoError,
               {"read", "g.y", 1, "EIO"}},
        Hazard{"GrammarUserCodeUnreadable",
               {"g.y"},
               2,
               std::string("pelko++: g.y") + kIoError,
               {"read", "g.y", 2, "EIO"}},
        // A grammar error writes no parser, but a failed read of the actions or of the user
        // code still counts.
        Hazard{"GrammarErrorActionsUnreadable",
               {"g.y"},
               2,
               "symbol b used, not defined as token, and no rules for it\n"
               "g.y contains 1 useless nonterminal and 1 useless rule.\n"
               "pelko++: temporary file {dir}/b_acXXXXXX" +
                   std::string(kIoError),
               {"read", "b_ac", 1, "EIO"},
               "g.y",
               kGrammarWithError},
        Hazard{"GrammarErrorUserCodeUnreadable",
               {"g.y"},
               2,
               "symbol b used, not defined as token, and no rules for it\n"
               "g.y contains 1 useless nonterminal and 1 useless rule.\n"
               "pelko++: g.y" +
                   std::string(kIoError),
               {"read", "g.y", 2, "EIO"},
               "g.y",
               kGrammarWithError},
        Hazard{"ParserSkeletonUnreadable",
               {"g.y"},
               2,
               std::string("pelko++: p.skel") + kIoError,
               {"read", "p.skel", 1, "EIO"}},
        Hazard{"HeaderSkeletonUnreadable",
               {"-d", "g.y"},
               2,
               std::string("pelko++: h.skel") + kIoError,
               {"read", "h.skel", 1, "EIO"}},
        Hazard{"ActionsUnreadable",
               {"g.y"},
               2,
               std::string("pelko++: temporary file {dir}/b_acXXXXXX") + kIoError,
               {"read", "b_ac", 1, "EIO"}},
        Hazard{"TablesUnreadable",
               {"-v", "g.y"},
               2,
               std::string("pelko++: temporary file {dir}/b_taXXXXXX") + kIoError,
               {"read", "b_ta", 1, "EIO"}},
        Hazard{"DefinesUnreadable",
               {"-d", "g.y"},
               2,
               std::string("pelko++: temporary file {dir}/b_deXXXXXX") + kIoError,
               {"read", "b_de", 1, "EIO"}},
        Hazard{"AttributesUnreadable",
               {"-d", "g.y"},
               2,
               std::string("pelko++: temporary file {dir}/b_atXXXXXX") + kIoError,
               {"read", "b_at", 1, "EIO"},
               "g.y",
               kSemanticGrammar},
        // A full disk: the older file stays whole, and so do the others of the run.
        Hazard{"ParserDiskFull",
               {"-d", "-v", "g.y"},
               2,
               std::string("pelko++: g.tab.c") + kFull,
               {"write", "b_pa", 1, "ENOSPC"}},
        Hazard{"HeaderDiskFull",
               {"-d", "-v", "g.y"},
               2,
               std::string("pelko++: g.tab.h") + kFull,
               {"write", "b_he", 1, "ENOSPC"}},
        Hazard{"ReportDiskFull",
               {"-d", "-v", "g.y"},
               2,
               std::string("pelko++: g.out") + kFull,
               {"write", "b_re", 1, "ENOSPC"}},
        Hazard{"GuardFileDiskFull",
               {"-d", "g.y"},
               2,
               kSemanticNotice + "pelko++: g.guc" + kFull,
               {"write", "b_gu", 1, "ENOSPC"},
               "g.y",
               kSemanticGrammar},
        Hazard{"TablesDiskFull",
               {"g.y"},
               2,
               std::string("pelko++: temporary file {dir}/b_taXXXXXX") + kFull,
               {"write", "b_ta", 1, "ENOSPC"}},
        Hazard{"ActionsDiskFull",
               {"g.y"},
               2,
               std::string("pelko++: temporary file {dir}/b_acXXXXXX") + kFull,
               {"write", "b_ac", 1, "ENOSPC"}},
        // The message says which directory would not take a temporary file.
        Hazard{"TemporaryUncreatable",
               {"-v", "g.y"},
               2,
               "pelko++: temporary file {dir}/b_acXXXXXX: Permission denied\n",
               {"openat", "b_ac", 1, "EACCES"}},
        // An output that is the grammar, a skeleton or another output: a command-line error.
        Hazard{"ReportIsGrammarThroughPrefix",
               {"-v", "-b", "g", "g.out"},
               1,
               "pelko++: the report file g.out and the grammar file g.out are the same file\n",
               {},
               "g.out"},
        Hazard{"ReportIsGrammarInYaccMode",
               {"-v", "-y", "y.out"},
               1,
               "pelko++: the report file y.out and the grammar file y.out are the same file\n",
               {},
               "y.out"},
        Hazard{"ReportIsGrammarThroughOutput",
               {"-v", "-o", "g.c", "g.out"},
               1,
               "pelko++: the report file g.out and the grammar file g.out are the same file\n",
               {},
               "g.out"},
        Hazard{"ParserIsGrammar",
               {"-o", "g.y", "g.y"},
               1,
               "pelko++: the parser file g.y and the grammar file g.y are the same file\n"},
        Hazard{"HeaderIsGrammar",
               {"-d", "-h", "g.y", "g.y"},
               1,
               "pelko++: the header file g.y and the grammar file g.y are the same file\n"},
        Hazard{"HeaderIsParser",
               {"-d", "-o", "g.tab.c", "-h", "g.tab.c", "g.y"},
               1,
               "pelko++: the header file g.tab.c and the parser file g.tab.c are the same file\n"},
        Hazard{"NewHeaderIsNewParser",
               {"-d", "-o", "new.c", "-h", "./new.c", "g.y"},
               1,
               "pelko++: the header file ./new.c and the parser file new.c are the same file\n"},
        Hazard{"ParserIsGrammarThroughLink",
               {"-o", "link.c", "g.y"},
               1,
               "pelko++: the parser file link.c and the grammar file g.y are the same file\n",
               {},
               "g.y",
               kGrammar,
               {{"link.c", "g.y"}}},
        Hazard{
            "ParserIsSkeleton",
            {"-o", "p.skel", "g.y"},
            1,
            "pelko++: the parser file p.skel and the parser skeleton p.skel are the same file\n"},
        Hazard{"AttributeFileIsGrammar",
               {"-b", "g", "g.sth"},
               1,
               "pelko++: the attribute file g.sth and the grammar file g.sth are the same file\n",
               {},
               "g.sth",
               kSemanticGrammar},
        // A grammar error keeps every older output, the report and the semantic files too.
        Hazard{"GrammarErrorKeepsOlderOutputs",
               {"-d", "-v", "g.y"},
               1,
               "\"g.y\", line 4: no input grammar\n",
               {},
               "g.y",
               "%name g\n%token A\n%%\n"},
        Hazard{"SemanticGrammarErrorKeepsOlderOutputs",
               {"-d", "-v", "g.y"},
               1,
               kSemanticNotice + "\"g.y\", line 5: unterminated %guard clause\n",
               {},
               "g.y",
               "%name g\n%semantic_parser\n%token A\n%%\ns: A %guard"}),
    [](const testing::TestParamInfo<Hazard>& info) { return info.param.name; });

// A run that succeeds replaces each final file as writing it in place would have: the
// older file's permissions stay, a new file gets those the umask allows, and a symbolic
// link stays a link to the new file.
TEST(FinalFiles, TakeThePlaceOfTheOlderFiles) {
  Sandbox box;
  prepare(box, Hazard{"", {}, 0, ""});
  box.write("real/parser.c", "old parser\n");
  std::filesystem::remove(box.path("g.tab.c"));
  std::filesystem::create_symlink("real/parser.c", box.path("g.tab.c"));
  chmod(box.path("real/parser.c").c_str(), 0640);
  chmod(box.path("g.out").c_str(), 0604);
  mode_t mask = umask(0);
  umask(mask);

  RunResult run = box.pelko({"-d", "-v", "-S", "p.skel", "-H", "h.skel", "-h", "new.h", "g.y"});

  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(std::filesystem::is_symlink(box.path("g.tab.c")));
  EXPECT_EQ(box.read("g.tab.c").rfind("#define YY_g_h_included\n", 0), 0u);
  struct stat status;
  ASSERT_EQ(stat(box.path("real/parser.c").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  ASSERT_EQ(stat(box.path("g.out").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0604u);
  ASSERT_EQ(stat(box.path("new.h").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0666u & ~mask);
  EXPECT_TRUE(box.leftover_temporaries().empty());
}

// Devices and pipes are written directly, and two outputs may share one.
TEST(FinalFiles, DevicesAreWrittenDirectly) {
  Sandbox box;
  prepare(box, Hazard{"", {}, 0, ""});
  RunResult run = box.pelko(
      {"-d", "-o", "/dev/stdout", "-h", "/dev/null", "-S", "p.skel", "-H", "h.skel", "g.y"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.rfind("#define YY_g_h_included\n", 0), 0u);
  run = box.pelko(
      {"-d", "-o", "/dev/null", "-h", "/dev/null", "-S", "p.skel", "-H", "h.skel", "g.y"});
  EXPECT_EQ(run.status, 0) << run.err;
}

// Starts pelko++ in the sandbox without waiting for it, with the signal's default action
// whatever the test runner was given.
pid_t start_pelko(const Sandbox& box, const std::vector<std::string>& args, int signal_number) {
  pid_t child = fork();
  if (child != 0) return child;
  std::vector<std::string> words = {"pelko++"};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  char path[] = "PATH=/usr/bin:/bin";
  char hairy[] = "PELKO_HAIRY=p.skel";
  char* envp[] = {path, hairy, nullptr};
  int null = open("/dev/null", O_RDWR);
  dup2(null, 1);
  dup2(null, 2);
  signal(signal_number, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  if (chdir(box.dir().c_str()) == 0) execve(kPelkoBinary, argv.data(), envp);
  _exit(127);
}

bool every_file_made(const Sandbox& box, const std::vector<std::string>& prefixes) {
  std::vector<std::string> present = box.leftover_temporaries();
  for (const std::string& prefix : prefixes) {
    bool found = false;
    for (const std::string& name : present) found = found || name.rfind(prefix, 0) == 0;
    if (!found) return false;
  }
  return true;
}

class Interrupted : public testing::TestWithParam<int> {};

// The run waits for the rest of its grammar on a FIFO, with every temporary file made:
// the report's, the semantic parser's two and the four streams.
TEST_P(Interrupted, RemovesEveryFileItMadeAndDiesByTheSignal) {
  const int signal_number = GetParam();
  Sandbox box;
  prepare(box, Hazard{"", {}, 0, ""});
  std::filesystem::remove(box.path("g.y"));
  ASSERT_EQ(mkfifo(box.path("g.y").c_str(), 0600), 0);
  std::map<std::string, std::string> before = box.files();

  pid_t child =
      start_pelko(box, {"-d", "-v", "-S", "p.skel", "-H", "h.skel", "g.y"}, signal_number);
  int grammar = open(box.path("g.y").c_str(), O_WRONLY);
  ASSERT_GE(grammar, 0);
  const std::string start = "%name g\n%semantic_parser\n%token A\n";
  ASSERT_EQ(write(grammar, start.data(), start.size()), ssize_t(start.size()));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!every_file_made(box, {"b_re", "b_ac", "b_at", "b_ta", "b_de", "b_st", "b_gu"}) &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_TRUE(every_file_made(box, {"b_re", "b_ac", "b_at", "b_ta", "b_de", "b_st", "b_gu"}));

  kill(child, signal_number);
  int status = 0;
  waitpid(child, &status, 0);
  close(grammar);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal_number) << "status " << status;
  EXPECT_EQ(box.files(), before);
}

INSTANTIATE_TEST_SUITE_P(Files, Interrupted, testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const testing::TestParamInfo<int>& info) {
                           return std::string(sigabbrev_np(info.param));
                         });

}  // namespace
