// The built program run as the user runs it, in the current folder, its output and errors kept
// (in files of no name, so that the folder holds only what the program writes), with whatever a
// test changes in the child before the program starts: a file-size limit, say.
#pragma once

#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/built_files.h"

namespace olvarine::cli::testing {

struct ProgramRun {
  int exit_code = -1;     // -1 when a signal ended it
  int signal_number = 0;  // the signal that ended it, if one did
  std::string out;
  std::string errors;
};

class StartedProgram {
 public:
  // Starts the program with the arguments; `in_child` runs in the child first. SIGXFSZ and
  // SIGPIPE have their default actions in it, whatever the tests' own process has, so that the
  // program shows what it does with them itself.
  explicit StartedProgram(const std::vector<std::string>& arguments,
                          const std::function<void()>& in_child = {}) {
    std::vector<std::string> strings = {olvarine::testing::built_program()};
    strings.insert(strings.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : strings) argv.push_back(argument.data());
    argv.push_back(nullptr);
    out_ = memfd_create("out", 0);
    errors_ = memfd_create("errors", 0);
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out_, STDOUT_FILENO);
      dup2(errors_, STDERR_FILENO);
      signal(SIGXFSZ, SIG_DFL);
      signal(SIGPIPE, SIG_DFL);
      // A sanitizer build's leak check would add its summary of the leaks it overlooks.
      setenv("LSAN_OPTIONS", "print_suppressions=0", 0);
      if (in_child) in_child();
      execv(argv[0], argv.data());
      _exit(127);
    }
  }
  StartedProgram(const StartedProgram&) = delete;
  StartedProgram& operator=(const StartedProgram&) = delete;
  ~StartedProgram() {
    if (pid_ > 0) finish();
  }

  // Waits for the program to end.
  ProgramRun finish() {
    ProgramRun run;
    int status = 0;
    if (waitpid(std::exchange(pid_, -1), &status, 0) > 0) {
      if (WIFEXITED(status)) run.exit_code = WEXITSTATUS(status);
      if (WIFSIGNALED(status)) run.signal_number = WTERMSIG(status);
    }
    run.out = text_of(out_);
    run.errors = text_of(errors_);
    close(out_);
    close(errors_);
    return run;
  }

 private:
  static std::string text_of(int fd) {
    std::string text;
    char buffer[4096];
    off_t offset = 0;
    for (ssize_t got; (got = pread(fd, buffer, sizeof buffer, offset)) > 0; offset += got) {
      text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
  }

  pid_t pid_ = -1;
  int out_ = -1;
  int errors_ = -1;
};

// For in_child: a file-size limit, as `ulimit -f` sets it.
inline void limit_file_size(rlim_t bytes) {
  rlimit limit{bytes, bytes};
  setrlimit(RLIMIT_FSIZE, &limit);
}

inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The error lines but the warnings --build gives from the system's word list, which differ from
// one machine to the next.
inline std::string without_warnings(const std::string& errors) {
  std::string kept;
  for (const std::string& line : lines_of(errors)) {
    if (line.find(": warning: ") == std::string::npos) kept += line + "\n";
  }
  return kept;
}

inline ProgramRun run_program(const std::vector<std::string>& arguments,
                              const std::function<void()>& in_child = {}) {
  return StartedProgram(arguments, in_child).finish();
}

}  // namespace olvarine::cli::testing
