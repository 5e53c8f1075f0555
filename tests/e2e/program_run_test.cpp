// The built program on a real terminal: start-up, the main menu, quitting, and the terminal given
// back as it was on every way out.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstring>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "e2e/olvarine_run.h"
#include "e2e/terminal_harness.h"
#include "support/built_files.h"
#include "support/screen_text.h"

namespace olvarine::testing {
namespace {

constexpr char kMenuTitle[] = "O L V A R I N E";
constexpr char kClosingNotice[] = "To obtain evaluation disks of our other educational programs";

ProgramRun program_run(std::vector<std::string> arguments, int columns = 80, int rows = 25) {
  ProgramRun run = olvarine_run(std::move(arguments));
  run.columns = columns;
  run.rows = rows;
  return run;
}

// The maker screen: the pattern over the whole screen and the logo panel's frame at column 8,
// row 4.
bool shows_maker_screen(const TerminalHarness& terminal, int left = 0, int top = 0) {
  std::string pattern;
  for (int i = 0; i < 80; ++i) pattern += "\u2593";
  std::string frame = "\u2554";
  for (int i = 0; i < 62; ++i) frame += "\u2550";
  frame += "\u2557";
  std::string row_1 = terminal.row_text(top + 1).substr(left);
  std::string row_4 = terminal.row_text(top + 4);
  return row_1.rfind(pattern, 0) == 0 &&
         row_4.find("\u2593" + frame + "\u2593") != std::string::npos;
}

TEST(ProgramRun, MakerScreenMainMenuQuitAndBackToTheShell) {
  TerminalHarness terminal(program_run({"/nl"}));
  ASSERT_TRUE(terminal.wait_until([&] { return shows_maker_screen(terminal); }))
      << terminal.screen_dump();
  EXPECT_TRUE(terminal.alternate_screen());
  // Pattern 178 in blue on black, the logo panel white on red.
  CellColours pattern = terminal.colours(1, 1);
  EXPECT_EQ(pattern.foreground, 4);
  EXPECT_EQ(pattern.background, 0);
  CellColours panel = terminal.colours(8, 4);
  EXPECT_EQ(panel.foreground, 15);
  EXPECT_EQ(panel.background, 1);

  terminal.send_character(' ');
  ASSERT_TRUE(terminal.wait_for_text(kMenuTitle)) << terminal.screen_dump();
  ASSERT_TRUE(terminal.settle());
  EXPECT_FALSE(shows_maker_screen(terminal));
  EXPECT_FALSE(terminal.cursor().visible);  // with /nl the cursor stays hidden

  terminal.send_character('5');
  ASSERT_TRUE(terminal.wait_for_row_text(2, kClosingNotice)) << terminal.screen_dump();
  terminal.send_character('x');
  std::optional<ExitStatus> status = terminal.wait_for_exit();
  ASSERT_TRUE(status.has_value()) << terminal.screen_dump();
  EXPECT_TRUE(status->exited);
  EXPECT_EQ(status->code, 0);
  expect_terminal_restored(terminal);
}

TEST(ProgramRun, TheScreenIsCentredAndTheMouseReachesIt) {
  TerminalHarness terminal(program_run({"/nl"}, 100, 31));
  ASSERT_TRUE(terminal.wait_until([&] { return shows_maker_screen(terminal, 10, 3); }))
      << terminal.screen_dump();
  EXPECT_EQ(terminal.row_text(1), std::string(100, ' '));
  terminal.send_character(' ');
  ASSERT_TRUE(terminal.wait_for_text(kMenuTitle)) << terminal.screen_dump();
  ASSERT_TRUE(terminal.wait_until([&] { return terminal.mouse_mode() == VTERM_PROP_MOUSE_MOVE; }));
  // The right button moves the menu to Quit (Esc is not allowed there); Enter then quits.
  terminal.mouse_move(60, 20);
  terminal.mouse_button(3, true);
  terminal.mouse_button(3, false);
  terminal.send_key(VTERM_KEY_ENTER);
  ASSERT_TRUE(terminal.wait_for_row_text(3 + 2, kClosingNotice)) << terminal.screen_dump();
  terminal.send_character('x');
  std::optional<ExitStatus> status = terminal.wait_for_exit();
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(status->code, 0);
}

TEST(ProgramRun, ATerminalTooSmallAsksForMoreAndTheScreenComesBackWhole) {
  TerminalHarness terminal(program_run({"/nl"}));
  open_main_menu(terminal);
  ASSERT_TRUE(terminal.settle());
  std::vector<std::string> menu = terminal.screen_text();
  terminal.resize(70, 20);
  ASSERT_TRUE(terminal.wait_for_text("needs a terminal of at least 80 x 25"))
      << terminal.screen_dump();
  terminal.resize(84, 27);
  ASSERT_TRUE(terminal.wait_until([&] { return terminal.row_text(2).substr(2) == menu[0] + "  "; }))
      << terminal.screen_dump();
  ASSERT_TRUE(terminal.settle());
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(terminal.row_text(row + 1), "  " + menu[row - 1] + "  ") << "row " << row;
  }
}

// The usual default of 80 x 24 is one row short: the message says how to go on, and Esc or Ctrl-C
// ends the program as Quit does. Growing the terminal instead goes on with the program.
TEST(ProgramRun, AtEightyByTwentyFourEscOrCtrlCQuitsAndGrowingGoesOn) {
  const std::pair<const char*, std::string_view> quit_keys[] = {{"Esc", "\x1b"},
                                                                {"Ctrl-C", "\x03"}};
  for (const auto& [name, key] : quit_keys) {
    SCOPED_TRACE(name);
    TerminalHarness terminal(program_run({"/nl"}, 80, 24));
    ASSERT_TRUE(terminal.wait_for_row_text(12, "Olvarine needs a terminal of at least 80 x 25"))
        << terminal.screen_dump();
    EXPECT_TRUE(terminal.wait_for_row_text(13, "(this one is 80 x 24)"));
    EXPECT_TRUE(
        terminal.wait_for_row_text(14, "make the terminal at least 80 x 25, or press Esc to quit"));
    terminal.send_bytes(key);
    std::optional<ExitStatus> status = terminal.wait_for_exit();
    ASSERT_TRUE(status.has_value()) << terminal.screen_dump();
    EXPECT_TRUE(status->exited);
    EXPECT_EQ(status->code, 0);
    expect_terminal_restored(terminal);
  }
  TerminalHarness terminal(program_run({"/nl"}, 80, 24));
  ASSERT_TRUE(terminal.wait_for_text("or press Esc to quit")) << terminal.screen_dump();
  terminal.send_character('x');  // dropped: the screen it would answer cannot be seen
  // Time for the program to read and drop it while the terminal is still too small; an x still
  // unread when the terminal grows would rightly be a key of the maker screen.
  terminal.pump(300);
  terminal.resize(80, 25);
  ASSERT_TRUE(terminal.wait_until([&] { return shows_maker_screen(terminal); }))
      << terminal.screen_dump();
  terminal.pump(300);
  EXPECT_TRUE(shows_maker_screen(terminal)) << "the x must not have cut the maker screen's wait";
  open_main_menu(terminal);
  quit_from_main_menu(terminal);
}

TEST(ProgramRun, ASignalThatEndsTheProgramGivesTheTerminalBack) {
  for (int signal_number : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE(strsignal(signal_number));
    TemporaryDirectory directory;  // where a core dump of SIGQUIT would go
    ProgramRun run = program_run({"/nl"});
    run.working_directory = directory.path();
    TerminalHarness terminal(run);
    open_main_menu(terminal);
    ASSERT_TRUE(
        terminal.wait_until([&] { return terminal.mouse_mode() == VTERM_PROP_MOUSE_MOVE; }));
    terminal.send_signal(signal_number);
    std::optional<ExitStatus> status = terminal.wait_for_exit();
    ASSERT_TRUE(status.has_value());
    EXPECT_FALSE(status->exited);
    EXPECT_EQ(status->signal, signal_number);
    expect_terminal_restored(terminal);
  }
}

TEST(ProgramRun, WithoutATerminalItSaysSoInOneLine) {
  ProgramOutcome outcome = run_without_terminal(program_run({"/nl"}));
  EXPECT_TRUE(outcome.status.exited);
  EXPECT_EQ(outcome.status.code, 1);
  ASSERT_FALSE(outcome.error_output.empty());
  EXPECT_EQ(outcome.error_output.find('\n'), outcome.error_output.size() - 1)
      << outcome.error_output;
  EXPECT_NE(outcome.error_output.find("terminal"), std::string::npos);
}

// A run that cannot start fails saying why, in a terminal or without one, not with a blank screen.
TEST(ProgramRun, AProgramThatCannotStartIsSaidSo) {
  struct Case {
    const char* name;
    ProgramRun run;
    const char* reason;
  };
  ProgramRun missing_program = olvarine_run();
  missing_program.program = built_program() + ".missing";
  ProgramRun missing_directory = olvarine_run();
  missing_directory.working_directory = "/nonexistent-olvarine-folder";
  const Case cases[] = {
      {"no such program", missing_program, "cannot execute it: No such file or directory"},
      {"no such working directory", missing_directory,
       "cannot enter /nonexistent-olvarine-folder: No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string said = "cannot start " + c.run.program + ": " + c.reason;
    try {
      TerminalHarness terminal(c.run);
      ADD_FAILURE() << "started in a terminal";
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(error.what(), said);
    }
    try {
      run_without_terminal(c.run);
      ADD_FAILURE() << "started without a terminal";
    } catch (const std::runtime_error& error) {
      EXPECT_EQ(error.what(), said);
    }
  }
}

}  // namespace
}  // namespace olvarine::testing
