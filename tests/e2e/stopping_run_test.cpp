// The built program on a real terminal, stopped every way it can be from outside: by any signal
// whose default ends it, by a suspension and its resumption, by a file-size limit met while a
// puzzle is added, and by a signal during the save sequence. The terminal is given back each
// time, and no file is lost or left behind.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "e2e/olvarine_run.h"
#include "e2e/terminal_harness.h"
#include "files/puzzle_fixtures.h"
#include "files/source_record.h"
#include "layout/quotation_fitting.h"
#include "play/play_board_fixture.h"
#include "support/screen_text.h"

namespace olvarine::testing {
namespace {

namespace fs = std::filesystem;

void write_source_file(const std::string& path, int puzzles) {
  std::vector<files::SourceRecord> records = {source_header("Ann Author")};
  for (int n = 1; n <= puzzles; ++n) records.push_back(sample_source_record(n));
  write_file_bytes(path, source_file_bytes(records));
}

std::vector<std::string> names_in(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// From the main menu to the file menu of quotes.ols, the author's name accepted.
void open_file_menu(TerminalHarness& terminal) {
  terminal.send_character('2');
  ASSERT_TRUE(terminal.wait_for_row_text(13, "or press <ENTER>")) << terminal.screen_dump();
  terminal.send_text("quotes");
  terminal.send_key(VTERM_KEY_ENTER);
  ASSERT_TRUE(terminal.wait_for_row_text(10, "Enter or edit the Author's name. "))
      << terminal.screen_dump();
  terminal.send_function_key(10);
  ASSERT_TRUE(terminal.wait_for_text("Acrostic(s).")) << terminal.screen_dump();
  ASSERT_TRUE(terminal.settle());
}

class SignalTable : public ::testing::TestWithParam<int> {};

TEST_P(SignalTable, ASignalThatEndsTheProgramGivesTheTerminalBackAndEndsItTheSameWay) {
  const int signal_number = GetParam();
  TemporaryDirectory folder;  // where a core dump would go
  ProgramRun run = olvarine_run();
  run.working_directory = folder.path();
  TerminalHarness terminal(run);
  open_main_menu(terminal);
  ASSERT_TRUE(terminal.wait_until([&] { return terminal.mouse_mode() == VTERM_PROP_MOUSE_MOVE; }));
  terminal.send_signal(signal_number);
  std::optional<ExitStatus> status = terminal.wait_for_exit();
  ASSERT_TRUE(status.has_value());
  EXPECT_FALSE(status->exited);
  EXPECT_EQ(status->signal, signal_number);  // the shell shows 128 + N
  expect_terminal_restored(terminal);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, SignalTable,
                         ::testing::Values(SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU,
                                           SIGTRAP, SIGSYS, SIGIO, SIGPWR, SIGRTMIN + 1),
                         [](const ::testing::TestParamInfo<int>& case_info) {
                           const char* name = sigabbrev_np(case_info.param);
                           return std::string(name != nullptr ? name : "RealTime");
                         });

TEST(StoppingRun, SigusrOneAtTheBoardGivesTheTerminalBackWithStatus138) {
  TemporaryDirectory folder;
  files::PlayRecord header;
  header.description = "Ada Author";
  std::vector<std::uint8_t> bytes;
  for (const files::PlayRecord& record : {header, play::testing::cat_board()}) {
    files::PlayRecordBytes encoded = files::encode_play_record(record);
    bytes.insert(bytes.end(), encoded.begin(), encoded.end());
  }
  write_file_bytes(folder.path() + "/quotes.OLP", bytes);
  ProgramRun run = olvarine_run();
  run.working_directory = folder.path();
  TerminalHarness terminal(run);
  open_main_menu(terminal);
  play_the_only_puzzle(terminal, "quotes", "Cats at rest");
  ASSERT_TRUE(terminal.settle());
  EXPECT_FALSE(terminal.cursor().visible);  // the board hides it; the restore must show it
  terminal.send_signal(SIGUSR1);
  std::optional<ExitStatus> status = terminal.wait_for_exit();
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(128 + status->signal, 138);
  expect_terminal_restored(terminal);
  EXPECT_EQ(file_bytes(folder.path() + "/quotes.OLP"), bytes);
}

// The state letter of a process, from /proc: 'T' while it is stopped.
char process_state(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  std::size_t after_name = line.rfind(") ");
  return after_name == std::string::npos ? '?' : line[after_name + 2];
}

// The first child of a process, or 0.
pid_t child_of(pid_t pid) {
  const std::string id = std::to_string(pid);
  std::ifstream children("/proc/" + id + "/task/" + id + "/children");
  pid_t child = 0;
  return children >> child ? child : 0;
}

// Ctrl-Z is a key of the program's own, so a suspension comes from outside (kill -TSTP): under a
// shell with job control, as a player's is, the terminal is handed back before the program stops,
// and after fg the screen is drawn again whole, with the mouse on again. (A program that leads
// its own session, as the harness starts it, is never stopped: its process group is orphaned.)
TEST(StoppingRun, ASuspendedProgramGivesTheTerminalBackAndRedrawsAfterFg) {
  TemporaryDirectory folder;
  ProgramRun run;
  run.program = "/bin/bash";
  run.arguments = {"-c", "set -m; \"$0\" /nl; read -r line; fg", built_program()};
  run.working_directory = folder.path();
  TerminalHarness terminal(run);
  open_main_menu(terminal);
  const std::vector<std::string> menu = terminal.screen_text();
  const int mouse_mode = terminal.mouse_mode();
  ASSERT_TRUE(terminal.alternate_screen());
  const pid_t program = child_of(terminal.pid());
  ASSERT_NE(program, 0);

  kill(program, SIGTSTP);
  ASSERT_TRUE(terminal.wait_until([&] { return process_state(program) == 'T'; }));
  ASSERT_TRUE(terminal.settle());
  expect_terminal_restored(terminal);
  EXPECT_EQ(terminal.screen_dump().find("Play Olvarine"), std::string::npos);

  terminal.send_key(VTERM_KEY_ENTER);  // the shell's fg
  ASSERT_TRUE(terminal.wait_for_text("Play Olvarine")) << terminal.screen_dump();
  ASSERT_TRUE(terminal.settle());
  EXPECT_TRUE(terminal.alternate_screen());
  EXPECT_EQ(terminal.mouse_mode(), mouse_mode);
  EXPECT_EQ(terminal.screen_text(), menu);
  // It goes on reading keys where it stood.
  quit_from_main_menu(terminal);
  expect_terminal_restored(terminal);
}

TEST(StoppingRun, PipeAndFileSizeSignalsFromOutsideDoNothing) {
  TerminalHarness terminal(olvarine_run());
  open_main_menu(terminal);
  terminal.send_signal(SIGPIPE);
  terminal.send_signal(SIGXFSZ);
  terminal.pump(300);
  ASSERT_TRUE(terminal.running());
  quit_from_main_menu(terminal);
}

// A file-size limit for the programs started while it stands (the test itself writes nothing
// near it).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limit = previous_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &previous_); }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previous_{};
};

TEST(StoppingRun, AFileSizeLimitMetDuringAddIsARunTimeErrorAndTheSourceKeepsItsRecords) {
  TemporaryDirectory folder;
  const std::string source = folder.path() + "/quotes.ols";
  write_source_file(source, 1);
  const std::vector<std::uint8_t> before = file_bytes(source);
  ProgramRun run = olvarine_run();
  run.working_directory = folder.path();
  std::optional<TerminalHarness> started;
  {
    FileSizeLimit limit(before.size() + 1000);  // the new record goes out only in part
    started.emplace(run);
  }
  TerminalHarness& terminal = *started;
  open_main_menu(terminal);
  open_file_menu(terminal);
  terminal.send_key(VTERM_KEY_ENTER);  // Add
  ASSERT_TRUE(terminal.wait_for_text(" ENTER THE QUOTATION ")) << terminal.screen_dump();
  const std::string quotation = "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG";
  files::SourceRecord fitted;
  fitted.quotation_line_1 = quotation;
  ASSERT_FALSE(layout::fit_quotation(fitted).failed);
  terminal.send_text(quotation);
  terminal.send_function_key(10);
  terminal.send_text("Foxes and dogs");
  terminal.send_function_key(10);
  ASSERT_TRUE(terminal.wait_for_text("Press any key to continue")) << terminal.screen_dump();
  terminal.send_character(' ');
  ASSERT_TRUE(terminal.wait_for_text("Now enter a phrase")) << terminal.screen_dump();
  terminal.send_text(std::string(static_cast<std::size_t>(layout::count_space_cells(fitted)), 'E'));
  terminal.send_key(VTERM_KEY_ENTER);
  ASSERT_TRUE(terminal.wait_for_text("Now complete the sentence")) << terminal.screen_dump();
  terminal.send_text("spell the answer.");
  terminal.send_function_key(10);
  ASSERT_TRUE(terminal.wait_for_row_text(25, "Press <ENTER> to save this Acrostic."))
      << terminal.screen_dump();
  terminal.send_key(VTERM_KEY_ENTER);  // Save: the append meets the limit

  std::optional<ExitStatus> status = terminal.wait_for_exit();
  ASSERT_TRUE(status.has_value()) << terminal.screen_dump();
  EXPECT_TRUE(status->exited);
  EXPECT_EQ(status->code, 2);
  terminal.pump(100);
  EXPECT_TRUE(terminal.wait_for_text("Runtime error 27 (File too large)"))
      << terminal.screen_dump();
  expect_terminal_restored(terminal);
  EXPECT_EQ(file_bytes(source), before);
  EXPECT_EQ(names_in(folder.path()), std::vector<std::string>{"quotes.ols"});
}

// Watches a folder for the creation of files in it.
class CreationWatch {
 public:
  explicit CreationWatch(const std::string& folder)
      : descriptor_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    inotify_add_watch(descriptor_, folder.c_str(), IN_CREATE);
  }
  ~CreationWatch() { close(descriptor_); }
  CreationWatch(const CreationWatch&) = delete;
  CreationWatch& operator=(const CreationWatch&) = delete;
  // Waits up to `timeout` ms for a file to be created.
  bool wait(int timeout) {
    pollfd watched{descriptor_, POLLIN, 0};
    if (poll(&watched, 1, timeout) <= 0) return false;
    char events[4096];
    return read(descriptor_, events, sizeof events) > 0;
  }

 private:
  int descriptor_;
};

bool is_temporary(const std::string& name) {
  return name.ends_with(".TMP") || name.ends_with(".new");
}

TEST(StoppingRun, ASignalDuringTheSaveSequenceLeavesNoTemporaryFile) {
  // The moment is caught by stopping the program as soon as it creates a file; where it had
  // already finished with it, the run is tried again.
  bool caught = false;
  for (int attempt = 0; attempt < 10 && !caught; ++attempt) {
    TemporaryDirectory folder;
    const std::string source = folder.path() + "/quotes.ols";
    write_source_file(source, 200);  // a purge and a rebuild that take a while
    const std::vector<std::uint8_t> before = file_bytes(source);
    ProgramRun run = olvarine_run();
    run.working_directory = folder.path();
    TerminalHarness terminal(run);
    open_main_menu(terminal);
    open_file_menu(terminal);
    CreationWatch watch(folder.path());
    terminal.send_character('q');
    ASSERT_TRUE(watch.wait(10000));
    kill(terminal.pid(), SIGSTOP);
    std::vector<std::string> names = names_in(folder.path());
    caught = std::any_of(names.begin(), names.end(), is_temporary);
    if (caught) kill(terminal.pid(), SIGTERM);
    kill(terminal.pid(), SIGCONT);
    if (!caught) {
      quit_from_main_menu(terminal);
      continue;
    }
    std::optional<ExitStatus> status = terminal.wait_for_exit();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(status->signal, SIGTERM);
    expect_terminal_restored(terminal);
    names = names_in(folder.path());
    EXPECT_EQ(std::count_if(names.begin(), names.end(), is_temporary), 0) << names.size();
    // The source file is whole: the old one, or the purged one (the same, nothing was marked).
    EXPECT_EQ(file_bytes(source), before);
  }
  EXPECT_TRUE(caught) << "the save sequence was never caught while it wrote a file";
}

}  // namespace
}  // namespace olvarine::testing
