/*
 * Sandbox owns a mkdtemp directory that is removed with all its contents on destruction, and reads
 * and writes files by path relative to it. run, pelko and explain all go through run_as. It forks
 * a child, wires the child's standard streams to pipes, and starts the program inside the
 * directory with a minimal environment. exchange then polls the pipes until both outputs close or
 * 60 seconds pass, and the exit status or signal is folded into one number.
 */
#include "support/sandbox.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

std::string source_file(const std::string& path) {
  std::ifstream in(std::string(kSourceDir) + "/" + path, std::ios::binary);
  if (!in) throw std::runtime_error("no file " + path + " in the source tree");
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

Sandbox::Sandbox() {
  std::string pattern = (fs::temp_directory_path() / "pelko-test-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place, which is why it gets the string's own buffer.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  dir_ = pattern;
}

Sandbox::~Sandbox() {
  std::error_code ignored;
  // The error_code overload keeps the destructor from throwing.
  fs::remove_all(dir_, ignored);
}

void Sandbox::write(const std::string& name, const std::string& content) const {
  fs::path file = path(name);
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << content;
}

std::string Sandbox::read(const std::string& name) const {
  std::ifstream in(path(name), std::ios::binary);
  if (!in) throw std::runtime_error("no file " + name + " in the sandbox");
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

bool Sandbox::exists(const std::string& name) const {
  return fs::exists(path(name));
}

std::map<std::string, std::string> Sandbox::files() const {
  std::map<std::string, std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(dir_)) {
    if (!entry.is_regular_file()) continue;
    std::string name = fs::relative(entry.path(), dir_).string();
    found[name] = read(name);
  }
  return found;
}

std::vector<std::string> Sandbox::leftover_temporaries() const {
  std::vector<std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(dir_)) {
    std::string name = entry.path().filename().string();
    // Every entry is checked, directories included, against each prefix.
    for (const char* prefix :
         {"b_ac", "b_at", "b_ta", "b_de", "b_re", "b_st", "b_gu", "b_pa", "b_he"})
      if (name.rfind(prefix, 0) == 0) found.push_back(name);
  }
  return found;
}

namespace {

// Reads the child's output and feeds its input until both output pipes close.
void exchange(int in_fd, const std::string& input, int out_fd, int err_fd, RunResult& result,
              pid_t child) {
  size_t written = 0;
  // With nothing to send, stdin closes at once so the child reads end of file.
  if (input.empty()) {
    close(in_fd);
    in_fd = -1;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (out_fd >= 0 || err_fd >= 0) {
    // poll ignores entries whose descriptor is negative, which is how closed pipes drop out.
    pollfd fds[3] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}, {in_fd, POLLOUT, 0}};
    int left = std::chrono::duration_cast<std::chrono::milliseconds>(
                   deadline - std::chrono::steady_clock::now())
                   .count();
    // A timeout kills the child but keeps the output gathered so far, and the status then reads
    // 137.
    if (left <= 0 || poll(fds, 3, left) == 0) {
      kill(child, SIGKILL);
      break;
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[65536];
      ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        (i == 0 ? result.out : result.err).append(buffer, n);
      } else if (n == 0 || errno != EINTR) {
        close(fds[i].fd);
        (i == 0 ? out_fd : err_fd) = -1;
      }
    }
    if (in_fd >= 0 && fds[2].revents != 0) {
      ssize_t n = ::write(in_fd, input.data() + written, input.size() - written);
      if (n > 0) written += n;
      // Partial writes advance written. A failed write, for example once the child has closed its
      // input, just stops feeding it, because SIGPIPE is ignored.
      if (n < 0 || written == input.size()) {
        close(in_fd);
        in_fd = -1;
      }
    }
  }
  // After a timeout some pipes may still be open.
  for (int fd : {in_fd, out_fd, err_fd})
    if (fd >= 0) close(fd);
}

}  // namespace

RunResult Sandbox::run(const std::vector<std::string>& argv, const Environment& env,
                       const std::string& input) const {
  return run_as(argv.front(), argv, env, input);
}

RunResult Sandbox::pelko(const std::vector<std::string>& args, const Environment& env) const {
  std::vector<std::string> argv{"pelko++"};
  argv.insert(argv.end(), args.begin(), args.end());
  // The built binary is run by its path, while argv[0] reads "pelko++".
  return run_as(kPelkoBinary, argv, env, "");
}

RunResult Sandbox::explain(const std::vector<std::string>& args) const {
  std::vector<std::string> argv{"pelko++-explain"};
  argv.insert(argv.end(), args.begin(), args.end());
  return run_as(kExplainBinary, argv, {}, "");
}

RunResult Sandbox::run_as(const std::string& program, const std::vector<std::string>& argv,
                          const Environment& env, const std::string& input) const {
  int in_pipe[2], out_pipe[2], err_pipe[2];
  // Close-on-exec keeps the unused pipe ends out of the new program; dup2 onto 0, 1 and 2 clears
  // the flag for those three.
  if (pipe2(in_pipe, O_CLOEXEC) != 0 || pipe2(out_pipe, O_CLOEXEC) != 0 ||
      pipe2(err_pipe, O_CLOEXEC) != 0)
    throw std::runtime_error("pipe failed");

  std::vector<std::string> env_words{"PATH=/usr/local/bin:/usr/bin:/bin"};
  for (const auto& [name, value] : env) env_words.push_back(name + "=" + value);
  std::vector<char*> env_pointers, argv_pointers;
  for (auto& word : env_words) env_pointers.push_back(word.data());
  env_pointers.push_back(nullptr);
  // The copy gives writable buffers for the char* array exec needs.
  std::vector<std::string> argv_copy = argv;
  for (auto& word : argv_copy) argv_pointers.push_back(word.data());
  argv_pointers.push_back(nullptr);

  pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    dup2(in_pipe[0], 0);
    dup2(out_pipe[1], 1);
    dup2(err_pipe[1], 2);
    // 126 marks a failed chdir and 127 a failed exec.
    if (chdir(dir_.c_str()) != 0) _exit(126);
    // An ignored signal stays ignored across exec, and the parent ignores SIGPIPE from its first
    // run on.
    signal(SIGPIPE, SIG_DFL);
    if (program.find('/') != std::string::npos)
      execve(program.c_str(), argv_pointers.data(), env_pointers.data());
    else
      execvpe(program.c_str(), argv_pointers.data(), env_pointers.data());
    _exit(127);
  }
  // The parent closes the child's ends, so end of file arrives once the child and its descendants
  // close theirs.
  close(in_pipe[0]);
  close(out_pipe[1]);
  close(err_pipe[1]);

  RunResult result;
  // a child that stops reading its input must not kill the test with SIGPIPE
  signal(SIGPIPE, SIG_IGN);
  exchange(in_pipe[1], input, out_pipe[0], err_pipe[0], result, child);
  int status = 0;
  // Waits again if a signal interrupts the wait.
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}
