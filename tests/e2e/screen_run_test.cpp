// The built program inside GNU screen, as a player runs it there: a pressed Esc acts at once.
// Screen holds a lone Esc back while the program inside has any mouse tracking on, so there the
// program does without the mouse.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "e2e/olvarine_run.h"
#include "e2e/terminal_harness.h"
#include "files/play_record.h"
#include "files/puzzle_fixtures.h"
#include "play/play_board_fixture.h"
#include "support/built_files.h"
#include "support/screen_text.h"

namespace olvarine::testing {
namespace {

constexpr int kQuitRow = 18;

// The program of that name on PATH, or nothing.
std::optional<std::string> program_on_path(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path != nullptr ? path : "/usr/bin:/bin");
  for (std::string folder; std::getline(folders, folder, ':');) {
    std::string candidate = (folder.empty() ? "." : folder) + "/" + name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

void write_play_file(const std::string& path) {
  files::PlayRecord header;
  header.description = "Ada Author";
  write_file_bytes(path, play_file_bytes({header, play::testing::cat_board()}));
}

// Whether the main menu's Quit is the highlighted item, the one with the triangle before it.
bool quit_highlighted(const TerminalHarness& terminal) {
  return terminal.row_text(kQuitRow).find("\u25BA5 Quit") != std::string::npos;
}

TEST(ScreenRun, EscMovesTheMainMenuToQuitAtOnceAndLeavesAList) {
  std::optional<std::string> screen = program_on_path("screen");
  if (!screen) GTEST_SKIP() << "GNU screen is not installed (Debian package screen)";
  TemporaryDirectory folder;
  write_play_file(folder.path() + "/quotes.olp");
  // A session of its own: its sockets in a private folder, and no settings of the machine's.
  const std::string sockets = folder.path() + "/sockets";
  ASSERT_EQ(::mkdir(sockets.c_str(), 0700), 0);
  const std::string settings = folder.path() + "/screenrc";
  std::ofstream(settings) << "startup_message off\nvbell off\n";

  ProgramRun run;
  run.program = *screen;
  run.arguments = {"-c", settings, "-S", "olvarine-test", built_program(), "/nl"};
  run.working_directory = folder.path();
  run.environment = {{"SCREENDIR", sockets}, {"SYSSCREENRC", "/dev/null"}};
  TerminalHarness terminal(run);
  open_main_menu(terminal);
  ASSERT_FALSE(quit_highlighted(terminal)) << terminal.screen_dump();

  // Nothing follows the Esc: under screen with the mouse on, it would wait for the next key.
  terminal.send_key(VTERM_KEY_ESCAPE);
  EXPECT_TRUE(terminal.wait_until([&] { return quit_highlighted(terminal); }, 3000))
      << terminal.screen_dump();

  terminal.send_character('1');  // Play: the list of play files
  ASSERT_TRUE(terminal.wait_for_text("quotes")) << terminal.screen_dump();
  ASSERT_TRUE(terminal.settle());
  terminal.send_key(VTERM_KEY_ESCAPE);
  EXPECT_TRUE(terminal.wait_until(
      [&] { return terminal.screen_dump().find("quotes") == std::string::npos; }, 3000))
      << terminal.screen_dump();
  quit_from_main_menu(terminal);
}

}  // namespace
}  // namespace olvarine::testing
