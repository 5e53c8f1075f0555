// A test fixture: the built program run as the user runs it, in a folder of its own, with its
// output, its error output and its exit code read back; a run that has not ended after a minute is
// ended, so that a program waiting for ever fails its test instead of holding it.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "program_run.h"
#include "support/built_files.h"
#include "support/screen_text.h"

extern char** environ;

namespace olvarine::cli::testing {

struct Outcome {
  int exit_code = -1;  // -1: it did not end by itself
  std::string output;
  std::string errors;
};

inline std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void write_text(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

inline std::vector<std::string> fields_of(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
  return fields;
}

class ProgramRunTest : public ::testing::Test {
 protected:
  // The built program with these arguments, in the test's folder, its output kept in files.
  Outcome run(const std::vector<std::string>& arguments) {
    const std::string program = olvarine::testing::built_program();
    std::vector<std::string> argv_strings = {program};
    argv_strings.insert(argv_strings.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : argv_strings) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const std::string out = directory.path() + "/.out";
    const std::string err = directory.path() + "/.err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t child = 0;
    Outcome outcome;
    if (posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
      outcome.exit_code = wait_for(child);
    }
    posix_spawn_file_actions_destroy(&actions);
    outcome.output = read_text(out);
    outcome.errors = read_text(err);
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return outcome;
  }
  std::vector<std::string> folder_names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory.path())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string in_folder(const std::string& name) const { return directory.path() + "/" + name; }

  olvarine::testing::TemporaryDirectory directory;
  olvarine::testing::CurrentDirectory current{directory.path()};

 private:
  // The child's exit code, or -1 when it did not end by itself within a minute.
  static int wait_for(pid_t child) {
    constexpr auto kLongest = std::chrono::seconds(60);
    const auto deadline = std::chrono::steady_clock::now() + kLongest;
    int status = 0;
    for (;;) {
      pid_t ended = waitpid(child, &status, WNOHANG);
      if (ended == child) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      if (ended < 0) return -1;
      if (std::chrono::steady_clock::now() > deadline) {
        ADD_FAILURE() << "the program was still running after a minute";
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        return -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
};

}  // namespace olvarine::cli::testing
