// A signal that ends a command-line mode removes the temporary file being written, and still ends
// the program as the signal would; a signal the user's shell ignores stays ignored.
#include "platform/file_being_written.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/screen_text.h"

namespace olvarine::platform {
namespace {

struct SignalEnding {
  bool signalled = false;
  int signal_number = 0;
  int exit_code = -1;
};

// Runs in a child: notes `noted` as the file being written, installs the handlers (after ignoring
// `ignored`, if any), and raises `raised`; the child exits 0 if it is still running after that.
SignalEnding run_child(const std::string& noted, int ignored, int raised) {
  pid_t child = fork();
  if (child == 0) {
    if (ignored != 0) signal(ignored, SIG_IGN);
    note_file_being_written(noted);
    remove_file_being_written_on_exit_signals();
    raise(raised);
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

TEST(FileBeingWritten, ASignalRemovesTheNotedFileAndEndsTheProgramAsItWould) {
  for (int raised : {SIGTERM, SIGINT, SIGHUP, SIGUSR1, SIGRTMIN + 1}) {
    SCOPED_TRACE(raised);
    olvarine::testing::TemporaryDirectory directory;
    const std::string temporary = directory.path() + "/.quotes.ols.new";
    const std::string kept = directory.path() + "/quotes.ols";
    std::ofstream(temporary) << "part of a record";
    std::ofstream(kept) << "the source";
    SignalEnding ending = run_child(temporary, 0, raised);
    EXPECT_TRUE(ending.signalled);
    EXPECT_EQ(ending.signal_number, raised);
    EXPECT_FALSE(std::filesystem::exists(temporary));
    EXPECT_TRUE(std::filesystem::exists(kept));
  }
}

TEST(FileBeingWritten, AnIgnoredSignalStaysIgnoredAndTheFileStays) {
  olvarine::testing::TemporaryDirectory directory;
  const std::string temporary = directory.path() + "/.quotes.ols.new";
  std::ofstream(temporary) << "part of a record";
  SignalEnding ending = run_child(temporary, SIGHUP, SIGHUP);
  EXPECT_FALSE(ending.signalled);
  EXPECT_EQ(ending.exit_code, 0);
  EXPECT_TRUE(std::filesystem::exists(temporary));
}

}  // namespace
}  // namespace olvarine::platform
