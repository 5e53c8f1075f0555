// --build writes both files beside their names and puts them in place together: whatever ends it
// (a failed write, a file-size limit, a signal, another run onto the same NAME), the folder holds
// both files whole or neither, and never a temporary one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "cli/build_mode.h"
#include "files/puzzle_fixtures.h"
#include "formats/quotation_list.h"
#include "platform/file_being_written.h"
#include "platform/replacement_file.h"
#include "platform/run_time_error.h"
#include "program_run.h"
#include "support/screen_text.h"

namespace olvarine::cli {
namespace {

using testing::run_program;

// The list of one puzzle `count` times, by `author`.
std::string hamlet_list(int count, const std::string& author = "Ann") {
  std::string list = "author: " + author + "\n";
  for (int n = 0; n < count; ++n) {
    list +=
        "\nquotation: To be or not to be that is the question\n"
        "description: Hamlet\nphrase: PRINCE OF DENMARK\ncompletion: name him.\n";
  }
  return list;
}

// A reading error is recorded as a test failure but does not stop the caller, which still gets
// whatever list was read.
formats::QuotationList list_of(const std::string& text) {
  formats::ListReading reading = formats::read_quotation_list(text);
  EXPECT_TRUE(reading.errors.empty());
  return reading.list;
}

// The author's name in the header of a source file and of a play file.
std::string author_in_source_file(const std::string& name) {
  std::vector<std::uint8_t> bytes = olvarine::testing::file_bytes(name);
  // The header starts as zeros and takes no more bytes than the file has, so a file shorter than
  // one record is decoded with zeros in the rest instead of being read past its end.
  files::SourceRecordBytes header{};
  std::copy_n(bytes.begin(), std::min(bytes.size(), header.size()), header.begin());
  return files::decode_source_record(header).description.str();
}
std::string author_in_play_file(const std::string& name) {
  std::vector<std::uint8_t> bytes = olvarine::testing::file_bytes(name);
  files::PlayRecordBytes header{};
  std::copy_n(bytes.begin(), std::min(bytes.size(), header.size()), header.begin());
  return files::decode_play_record(header).description.str();
}

mode_t permissions_of(const std::string& name) {
  // lstat looks at a symbolic link itself, not at what it points to. The mask drops the file type
  // and keeps the permission bits with the set-ID and sticky bits. If the call fails, the failure
  // is recorded and the zeroed status gives 0.
  struct stat status {};
  EXPECT_EQ(::lstat(name.c_str(), &status), 0) << name;
  return status.st_mode & 07777;
}

class BuildFilesTest : public ::testing::Test {
 protected:
  // Hidden names are listed too, so a leftover ".part" file shows up here. The iterator's order is
  // unspecified, hence the sort; it goes by character code, which puts "q.OLP" before "q.ols".
  std::vector<std::string> entries(const std::string& folder = ".") const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  // The order of these two members matters: current_ is built from the path of directory_, and as
  // the later member it is destroyed first.
  olvarine::testing::TemporaryDirectory directory_;
  olvarine::testing::CurrentDirectory current_{directory_.path()};
};

TEST_F(BuildFilesTest, NeitherFileIsSeenBeforeBothAreWholeAndUntilThenTheyArePrivate) {
  // With a umask of 0 nothing is masked away, so the modes seen below are those the writer asks
  // for. The old umask is put back before the checks.
  const mode_t previous_umask = ::umask(0);
  std::set<std::string> seen;
  std::set<mode_t> modes;
  // The callback runs during the writing and gathers every name and mode it finds. Sets keep one
  // look at a wrong name or mode, even if a later look finds it gone.
  platform::WriteFault watch(1000, [&] {
    for (const std::string& name : entries()) {
      seen.insert(name);
      modes.insert(permissions_of(name));
    }
  });
  layout::StartIndexGenerator generator;
  WrittenFiles written = write_puzzle_files(list_of(hamlet_list(2)), "q.ols", generator, &watch);
  ::umask(previous_umask);
  EXPECT_EQ(written.source_name, "q.ols");
  EXPECT_EQ(written.play_name, "q.OLP");
  EXPECT_EQ(written.puzzles, 2);
  const std::string pid = std::to_string(getpid());
  // Equality says two things: both temporary files were seen, and neither final name was there at
  // any look.
  EXPECT_EQ(seen, (std::set<std::string>{".q.OLP." + pid + ".part", ".q.ols." + pid + ".part"}));
  EXPECT_EQ(modes, std::set<mode_t>{0600});
  EXPECT_EQ(entries(), (std::vector<std::string>{"q.OLP", "q.ols"}));
  // The files end with the ordinary 0666 that a umask of 0 leaves whole, so the private 0600 of
  // the temporary files must not be carried over to the final names.
  EXPECT_EQ(permissions_of("q.ols"), 0666u);
  EXPECT_EQ(permissions_of("q.OLP"), 0666u);
}

// Writes the puzzles of a list in a child process that stops itself with SIGTERM after
// `writes_before` writes; the signal must take both files away.
void expect_a_signal_after_writes_leaves_nothing(
    int writes_before, const std::function<void(platform::WriteFault*)>& write) {
  SCOPED_TRACE(writes_before);
  // The signal has to end a process, so the writing is done in a child. The handlers are installed
  // there too, which leaves those of the test process as they were.
  pid_t child = fork();
  if (child == 0) {
    platform::remove_files_being_written_on_exit_signals();
    int writes = 0;
    platform::WriteFault stop(1000, [&] {
      // The count is compared before it goes up: with writes_before 1, the first call compares 0
      // and goes on, the second compares 1 and sends the signal.
      if (writes++ == writes_before) kill(getpid(), SIGTERM);
    });
    write(&stop);
    // Reached when the writing ended before the signal was sent; the parent then sees a normal
    // exit and fails the check. _exit keeps the child from returning into the test framework and
    // running the remaining tests a second time.
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Taking the files away is not enough: the child must still die of SIGTERM, so that whoever
  // waits for it sees the signal and not an exit code.
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
}

TEST_F(BuildFilesTest, ASignalWhileWritingLeavesNeitherFileNorATemporary) {
  for (int writes_before : {1, 2, 5}) {
    expect_a_signal_after_writes_leaves_nothing(writes_before, [](platform::WriteFault* stop) {
      layout::StartIndexGenerator generator;
      write_puzzle_files(list_of(hamlet_list(3)), "q.ols", generator, stop);
    });
    // The child inherited the current directory, so the parent looks into the very folder the
    // child wrote to.
    EXPECT_EQ(entries(), std::vector<std::string>{});
  }
}

// The files are written on a thread of their own while --build checks the readings: a signal to
// the program then still ends it, and takes both files away.
TEST_F(BuildFilesTest, ASignalWhileTheFilesAreWrittenBesideTheCheckLeavesNothing) {
  for (int writes_before : {1, 5}) {
    expect_a_signal_after_writes_leaves_nothing(writes_before, [](platform::WriteFault* stop) {
      const formats::QuotationList list = list_of(hamlet_list(3));
      // Both threads work on this object: make_puzzles fills it while the writing begun by
      // start_writing takes the puzzles from it. It is declared before the files, so it outlives
      // them.
      PuzzlesBeingMade puzzles(list.puzzles.size());
      PuzzleFiles files("q.ols");
      files.start_writing("Ann", puzzles, stop);
      layout::StartIndexGenerator generator;
      make_puzzles(list, generator, puzzles);
      files.put_in_place();
    });
    EXPECT_EQ(entries(), std::vector<std::string>{});
  }
}

// --build writes each puzzle as soon as it is made, while it makes the next ones: its files are
// those written once all are made.
TEST_F(BuildFilesTest, TheFilesWrittenAsThePuzzlesComeAreThoseWrittenOnceAllAreMade) {
  const std::string list = hamlet_list(40);
  std::ofstream("list.txt") << list;
  testing::ProgramRun run = run_program({"--build", "list.txt", "q"});
  ASSERT_EQ(run.exit_code, 0) << run.errors;
  EXPECT_EQ(run.out, "wrote q.ols and q.OLP: 40 puzzles\n");
  // This generator must give the same start indices as the one the program builds with, or the
  // files would differ in their bytes.
  layout::StartIndexGenerator generator;
  write_puzzle_files(list_of(list), "made.ols", generator);
  EXPECT_EQ(olvarine::testing::file_bytes("q.ols"), olvarine::testing::file_bytes("made.ols"));
  EXPECT_EQ(olvarine::testing::file_bytes("q.OLP"), olvarine::testing::file_bytes("made.OLP"));
  // One header record and 40 puzzles make 41 records.
  EXPECT_EQ(olvarine::testing::file_bytes("q.ols").size(), 41u * files::kSourceRecordSize);
}

TEST_F(BuildFilesTest, ARunThatLosesTheRaceForTheNameLeavesTheWinnersFilesAlone) {
  bool other_ran = false;
  platform::WriteFault other_run_meanwhile(1000, [&] {
    // The first call finds false and runs a whole build under the same name; the flag is already
    // true by then, so later calls return at once. The other run thus finishes while this one is
    // still writing.
    if (std::exchange(other_ran, true)) return;
    layout::StartIndexGenerator generator;
    write_puzzle_files(list_of(hamlet_list(1, "Winner")), "q.ols", generator);
  });
  layout::StartIndexGenerator generator;
  // Error number 0 stays if nothing is thrown, and the check for EEXIST then fails.
  platform::RunTimeError lost(0, "", "");
  try {
    write_puzzle_files(list_of(hamlet_list(2, "Loser")), "q.ols", generator, &other_run_meanwhile);
  } catch (const platform::RunTimeError& error) {
    lost = error;
  }
  EXPECT_EQ(lost.error_number(), EEXIST);
  // The error names the file the user asked for, not the temporary one.
  EXPECT_EQ(lost.file_name(), "q.ols");
  EXPECT_EQ(entries(), (std::vector<std::string>{"q.OLP", "q.ols"}));
  // Both headers are read, because a source file of one run beside a play file of the other would
  // pass the check of the names.
  EXPECT_EQ(author_in_source_file("q.ols"), "Winner");
  EXPECT_EQ(author_in_play_file("q.OLP"), "Winner");
}

TEST_F(BuildFilesTest, UnderAFileSizeLimitBuildSaysWhyAndLeavesNothing) {
  std::ofstream("list.txt") << hamlet_list(3);
  // The header of the source file fits, its first puzzle does not.
  testing::ProgramRun run =
      run_program({"--build", "list.txt", "q"}, [] { testing::limit_file_size(4000); });
  // A write that fails exits with 2, while a NAME that is already taken exits with 1.
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_EQ(testing::without_warnings(run.errors),
            "olvarine: q.ols: cannot write: File too large\n");
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(entries(), std::vector<std::string>{"list.txt"});
}

// The files are written while the readings are checked, but a write that fails is said after
// the warnings of the check, as the last line.
TEST_F(BuildFilesTest, AFailedWriteIsSaidAfterTheWarnings) {
  std::ofstream("list.txt") << hamlet_list(2);
  testing::ProgramRun run =
      run_program({"--build", "list.txt", "q"}, [] { testing::limit_file_size(4000); });
  const auto warning = [](const std::string& line, const std::string& puzzle) {
    return "olvarine: list.txt:" + line + ": puzzle " + puzzle +
           ": warning: 12 readings, 1 with the same leftover letters: TO -> IS, IS -> TO\n";
  };
  EXPECT_EQ(run.errors, warning("3", "1") + warning("8", "2") +
                            "olvarine: q.ols: cannot write: File too large\n");
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_EQ(entries(), std::vector<std::string>{"list.txt"});
}

TEST_F(BuildFilesTest, OfTwoBuildsOntoOneNameAtOnceOneWritesBothFilesAndTheOtherNothing) {
  // A long list keeps both runs busy for longer, which makes it likelier that they overlap.
  std::ofstream("list.txt") << hamlet_list(200);
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE(round);
    testing::ProgramRun runs[2];
    {
      testing::StartedProgram first({"--build", "list.txt", "q"});
      testing::StartedProgram second({"--build", "list.txt", "q"});
      runs[0] = first.finish();
      runs[1] = second.finish();
    }
    // Either run may win, so the successful one is moved to the front. If both failed, the exit
    // code check of runs[0] catches it; if both succeeded, that of runs[1] does.
    if (runs[0].exit_code != 0) std::swap(runs[0], runs[1]);
    EXPECT_EQ(runs[0].exit_code, 0) << runs[0].errors;
    EXPECT_EQ(runs[0].out, "wrote q.ols and q.OLP: 200 puzzles\n");
    EXPECT_EQ(testing::without_warnings(runs[0].errors), "");
    EXPECT_EQ(runs[1].exit_code, 1);
    EXPECT_EQ(testing::without_warnings(runs[1].errors),
              "olvarine: q.ols exists already: choose another NAME or remove it\n");
    EXPECT_EQ(runs[1].out, "");
    EXPECT_EQ(entries(), (std::vector<std::string>{"list.txt", "q.OLP", "q.ols"}));
    EXPECT_EQ(olvarine::testing::file_bytes("q.ols").size(), 201u * files::kSourceRecordSize);
    EXPECT_EQ(olvarine::testing::file_bytes("q.OLP").size(), 201u * files::kPlayRecordSize);
    // The next round needs the name free again, or both runs would refuse it.
    std::filesystem::remove("q.ols");
    std::filesystem::remove("q.OLP");
  }
}

TEST_F(BuildFilesTest, ABuildSaysWhatItWroteOrWhyItRefusesTheName) {
  std::ofstream("one.txt") << hamlet_list(1);
  std::ofstream("two.txt") << hamlet_list(2);
  std::filesystem::create_directory("sets.d");
  olvarine::testing::write_file_bytes("old.olp", {1, 2, 3});  // the play file found without case
  // Play file names that lead back to the source file, which the play records would replace.
  std::filesystem::create_symlink("loop.ols", "loop.OLP");
  // This link reaches back.ols by way of sets.d, so its text differs from the plain name though it
  // leads to the same file. The folder sets.d must exist for the path to resolve.
  std::filesystem::create_symlink("sets.d/../back.ols", "back.OLP");
  const struct {
    std::vector<std::string> arguments;
    int exit_code;
    std::string out;
    std::string errors;
  } cases[] = {
      {{"--build", "one.txt", "sets.d/set"},
       0,
       "wrote sets.d/set.ols and sets.d/set.OLP: 1 puzzle\n",
       ""},
      {{"--build", "two.txt", "old"}, 0, "wrote old.ols and old.olp: 2 puzzles\n", ""},
      {{"--build", "one.txt", "loop"},
       1,
       "",
       "olvarine: loop.OLP links to loop.ols: the play file would be written over the puzzles; "
       "remove the link or choose another NAME\n"},
      {{"--build", "two.txt", "back"},
       1,
       "",
       "olvarine: back.OLP links to back.ols: the play file would be written over the puzzles; "
       "remove the link or choose another NAME\n"},
      {{"--build", "one.txt", "--help"},
       2,
       "",
       "olvarine: --help: NAME must not start with '-', as an option does\n"},
      {{"--build", "one.txt", "sets.d/-q"},
       2,
       "",
       "olvarine: sets.d/-q: NAME must not start with '-', as an option does\n"},
  };
  // The cases share one folder and run in order, so each uses a NAME of its own; a repeated one
  // would be refused as existing already.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.back());
    testing::ProgramRun run = run_program(c.arguments);
    EXPECT_EQ(run.exit_code, c.exit_code);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(testing::without_warnings(run.errors), c.errors);
  }
  // The refused links are still there, and neither loop.ols nor back.ols was created through them.
  EXPECT_EQ(entries(), (std::vector<std::string>{"back.OLP", "loop.OLP", "old.olp", "old.ols",
                                                 "one.txt", "sets.d", "two.txt"}));
  // The three old bytes are gone: the play file was replaced under the spelling it had, with a
  // header and two puzzles. An existing source file, in contrast, makes the build refuse.
  EXPECT_EQ(olvarine::testing::file_bytes("old.olp").size(), 3u * files::kPlayRecordSize);
  EXPECT_EQ(entries("sets.d"), (std::vector<std::string>{"set.OLP", "set.ols"}));
}

}  // namespace
}  // namespace olvarine::cli
