// A signal that ends a command-line mode removes every temporary file being written, and still
// ends the program as the signal would; a signal the user's shell ignores stays ignored.
#include "platform/file_being_written.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/replacement_file.h"
#include "support/screen_text.h"

namespace olvarine::platform {
namespace {

struct SignalEnding {
  bool signalled = false;
  int signal_number = 0;
  int exit_code = -1;
};

// Runs `work` in a child that has the handlers installed (after ignoring `ignored`, if any); the
// child exits 0 if it is still running after it.
SignalEnding run_child(int ignored, const std::function<void()>& work) {
  pid_t child = fork();
  if (child == 0) {
    if (ignored != 0) signal(ignored, SIG_IGN);
    remove_files_being_written_on_exit_signals();
    work();
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  SignalEnding ending;
  ending.signalled = WIFSIGNALED(status);
  if (ending.signalled) ending.signal_number = WTERMSIG(status);
  if (WIFEXITED(status)) ending.exit_code = WEXITSTATUS(status);
  return ending;
}

std::vector<std::string> names_in(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(FileBeingWritten, ASignalRemovesEveryFileBeingWrittenAndEndsTheProgramAsItWould) {
  for (int raised : {SIGTERM, SIGINT, SIGHUP, SIGUSR1, SIGRTMIN + 1}) {
    SCOPED_TRACE(raised);
    olvarine::testing::TemporaryDirectory directory;
    const std::string kept = directory.path() + "/quotes.ols";
    std::ofstream(kept) << "the source";
    SignalEnding ending = run_child(0, [&] {
      // A puzzle file and its play file side by side, and a file the editor writes.
      ReplacementFile source(directory.path() + "/new.ols");
      ReplacementFile play(directory.path() + "/new.OLP");
      ReplacementFile header(kept, directory.path() + "/.quotes.ols.new");
      source.write("part of a record", 16);
      raise(raised);
    });
    EXPECT_TRUE(ending.signalled);
    EXPECT_EQ(ending.signal_number, raised);
    EXPECT_EQ(names_in(directory.path()), std::vector<std::string>{"quotes.ols"});
  }
}

TEST(FileBeingWritten, AnIgnoredSignalStaysIgnoredAndTheFileStays) {
  olvarine::testing::TemporaryDirectory directory;
  const std::string temporary = directory.path() + "/.quotes.ols.new";
  std::ofstream(temporary) << "part of a record";
  SignalEnding ending = run_child(SIGHUP, [&] {
    note_file_being_written(temporary);
    raise(SIGHUP);
  });
  EXPECT_FALSE(ending.signalled);
  EXPECT_EQ(ending.exit_code, 0);
  EXPECT_TRUE(std::filesystem::exists(temporary));
}

TEST(FileBeingWritten, AForgottenNoteLeavesItsFileAndFreesItsPlace) {
  olvarine::testing::TemporaryDirectory directory;
  const std::string first = directory.path() + "/first", second = directory.path() + "/second";
  std::ofstream(first) << "1";
  std::ofstream(second) << "2";
  int first_note = note_file_being_written(first);
  int second_note = note_file_being_written(second);
  ASSERT_NE(first_note, kNoNote);
  ASSERT_NE(second_note, kNoNote);
  EXPECT_NE(first_note, second_note);
  forget_file_being_written(first_note);
  EXPECT_EQ(note_file_being_written(first), first_note);  // its place is free again
  forget_file_being_written(first_note);
  remove_files_being_written();
  EXPECT_EQ(names_in(directory.path()), std::vector<std::string>{"first"});
  // The other note removes its file once: the file written again under its name is left alone.
  std::ofstream(second) << "2";
  remove_files_being_written();
  EXPECT_TRUE(std::filesystem::exists(second));
  forget_file_being_written(second_note);
}

TEST(FileBeingWritten, ASignalWhileTheyAreHeldIsTakenWhenTheHoldEnds) {
  olvarine::testing::TemporaryDirectory directory;
  const std::string reached = directory.path() + "/reached";
  SignalEnding ending = run_child(0, [&] {
    {
      ExitSignalsHeld held;
      raise(SIGTERM);
      std::ofstream(reached) << "still running";
    }
    _exit(0);
  });
  EXPECT_TRUE(ending.signalled);
  EXPECT_EQ(ending.signal_number, SIGTERM);
  EXPECT_TRUE(std::filesystem::exists(reached));
}

}  // namespace
}  // namespace olvarine::platform
