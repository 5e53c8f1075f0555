// The built program on a real terminal: control keys are keys, a terminal that cannot place the
// cursor is refused, and a play file the player may only read is played, its positions kept in
// the player's data folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>

#include "e2e/folder_for_any_user.h"
#include "e2e/olvarine_run.h"
#include "e2e/terminal_harness.h"
#include "files/play_record.h"
#include "files/puzzle_fixtures.h"
#include "play/play_board_fixture.h"
#include "support/built_files.h"
#include "support/screen_text.h"

namespace olvarine::testing {
namespace {

constexpr char kMenuItem[] = "Play Olvarine";
constexpr std::filesystem::perms kProgramMode =
    std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
    std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
    std::filesystem::perms::others_exec;

TEST(RawKeysRun, ControlKeysInTheMainMenuLeaveItRunningAndResponsive) {
  TerminalHarness terminal(olvarine_run());
  open_main_menu(terminal);
  // Ctrl-C, Ctrl-\, Ctrl-Z, Ctrl-Q and last Ctrl-S: none may end, stop or freeze the program.
  for (const char* key : {"\x03", "\x1c", "\x1a", "\x11", "\x13"}) terminal.send_bytes(key);
  terminal.pump(300);
  ASSERT_TRUE(terminal.running()) << terminal.screen_dump();
  EXPECT_TRUE(terminal.wait_for_text(kMenuItem));
  // The menu still answers, and what it draws reaches the terminal after the Ctrl-S.
  quit_from_main_menu(terminal);
}

TEST(RawKeysRun, ADumbTerminalIsRefusedWithOneLineAndLeftAsItWas) {
  const std::pair<const char*, std::string> cases[] = {
      {"dumb", "olvarine: the terminal type dumb cannot place the cursor (no cursor addressing)"},
      {"no-such-terminal", "olvarine: cannot use the terminal type no-such-terminal"},
  };
  for (const auto& [term, line] : cases) {
    SCOPED_TRACE(term);
    ProgramRun run = olvarine_run();
    run.environment = {{"TERM", term}};
    TerminalHarness terminal(run);
    std::optional<ExitStatus> status = terminal.wait_for_exit();
    ASSERT_TRUE(status.has_value()) << terminal.screen_dump();
    EXPECT_TRUE(status->exited);
    EXPECT_EQ(status->code, 3);
    terminal.pump(100);
    // The error output goes to the terminal too: that one line is all it shows.
    EXPECT_EQ(terminal.row_text(1), line + std::string(80 - line.size(), ' '));
    EXPECT_EQ(terminal.cursor().row, 2);
    EXPECT_EQ(terminal.cursor().column, 1);
    for (int row = 2; row <= 25; ++row) EXPECT_EQ(terminal.row_text(row), std::string(80, ' '));
    EXPECT_FALSE(terminal.alternate_screen());
    EXPECT_TRUE(terminal.cursor().visible);
    EXPECT_EQ(terminal.mouse_mode(), VTERM_PROP_MOUSE_NONE);
  }
}

// The player is nobody, who must reach the program and the play file: both are copied into a
// folder every user can enter, wherever the build lies, beside a data folder of the player's own.
// F9 saves the position there, and the next run starts the puzzle from it.
TEST(ReadOnlyFileRun, AFileThePlayerMayOnlyReadKeepsItsPositionInTheDataFolder) {
  FolderForAnyUser folder;
  if (!folder.made()) GTEST_SKIP() << folder.reason();
  const std::string program = folder.copy_in(built_program(), kProgramMode);
  ASSERT_FALSE(program.empty());
  const std::string path = folder.path() + "/shared.olp";
  files::PlayRecord header;
  header.description = "Ada Author";
  write_file_bytes(path, play_file_bytes({header, play::testing::cat_board()}));
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  const std::vector<std::uint8_t> before = file_bytes(path);
  const std::string data_home = folder.path() + "/data";
  ASSERT_TRUE(std::filesystem::create_directory(data_home));
  ASSERT_EQ(chmod(data_home.c_str(), 0777), 0);

  ProgramRun run = olvarine_run();
  run.program = program;
  run.working_directory = folder.path();
  run.user = kNobody;  // when the tests run as root, whom no permission binds
  run.environment = {{"XDG_DATA_HOME", data_home}};
  {
    TerminalHarness terminal(run);
    open_main_menu(terminal);
    play_the_only_puzzle(terminal, "shared", "Cats at rest");
    terminal.send_character(' ');  // the I of column 1 into the hand
    terminal.send_key(VTERM_KEY_UP);
    terminal.send_character(' ');  // into quotation row 3 (screen row 9, column 36)
    ASSERT_TRUE(terminal.wait_until([&] { return terminal.character(36, 9) == "I"; }))
        << terminal.screen_dump();
    terminal.send_key(static_cast<VTermKey>(VTERM_KEY_FUNCTION(9)));
    ASSERT_TRUE(terminal.wait_for_row_text(6, "read-only, so the position is saved in"))
        << terminal.screen_dump();
    EXPECT_TRUE(terminal.wait_for_row_text(7, data_home + "/olvarine/")) << terminal.screen_dump();
    terminal.send_character('x');  // the message goes, and play goes on
    ASSERT_TRUE(terminal.wait_until([&] {
      return terminal.row_text(6).find("read-only") == std::string::npos;
    })) << terminal.screen_dump();
    terminal.send_key(VTERM_KEY_ESCAPE);
    ASSERT_TRUE(terminal.wait_for_row_text(3, "Choose an Acrostic")) << terminal.screen_dump();
    terminal.send_key(VTERM_KEY_ESCAPE);
    quit_from_main_menu(terminal);
  }
  EXPECT_EQ(file_bytes(path), before);
  std::vector<std::filesystem::path> saved;
  for (const auto& entry : std::filesystem::directory_iterator(data_home + "/olvarine")) {
    saved.push_back(entry.path());
  }
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(std::filesystem::file_size(saved[0]), files::kPlayRecordSize);

  TerminalHarness terminal(run);
  open_main_menu(terminal);
  play_the_only_puzzle(terminal, "shared", "Cats at rest");
  EXPECT_EQ(terminal.character(36, 9), "I") << terminal.screen_dump();
  EXPECT_EQ(terminal.character(36, 11), " ") << terminal.screen_dump();
  terminal.send_key(VTERM_KEY_ESCAPE);
  ASSERT_TRUE(terminal.wait_for_row_text(3, "Choose an Acrostic")) << terminal.screen_dump();
  terminal.send_key(VTERM_KEY_ESCAPE);
  quit_from_main_menu(terminal);
}

// The copy step of the test above, from a build in a folder of mode 700 while TMPDIR names such a
// folder too: the copy lies elsewhere, nobody can run it, and nobody could not run the original.
TEST(ReadOnlyFileRun, TheCopyFromAPrivateFolderIsReachedByAnyUser) {
  TemporaryDirectory private_folder;
  ASSERT_EQ(chmod(private_folder.path().c_str(), 0700), 0);
  const std::string original = private_folder.path() + "/olvarine";
  std::filesystem::copy_file(built_program(), original);
  EnvironmentSetting tmpdir("TMPDIR", private_folder.path());

  FolderForAnyUser unreachable({private_folder.path()});
  EXPECT_FALSE(unreachable.made());
  EXPECT_NE(unreachable.reason().find(private_folder.path()), std::string::npos);

  FolderForAnyUser folder;
  if (!folder.made()) GTEST_SKIP() << folder.reason();
  EXPECT_NE(folder.path().rfind(private_folder.path(), 0), 0u);
  EXPECT_TRUE(others_may_enter(folder.path()));
  EXPECT_EQ(std::filesystem::status(folder.path()).permissions() & std::filesystem::perms::all,
            kProgramMode);
  const std::string copy = folder.copy_in(original, kProgramMode);
  ASSERT_FALSE(copy.empty());
  ProgramRun run;
  run.program = copy;
  run.arguments = {"--version"};
  run.user = kNobody;
  ProgramOutcome outcome = run_without_terminal(run);
  EXPECT_TRUE(outcome.status.exited);
  EXPECT_EQ(outcome.status.code, 0) << outcome.error_output;
  if (geteuid() == 0) {
    run.program = original;  // the harness says that nobody cannot start it
    EXPECT_THROW(run_without_terminal(run), std::runtime_error);
  }
}

}  // namespace
}  // namespace olvarine::testing
