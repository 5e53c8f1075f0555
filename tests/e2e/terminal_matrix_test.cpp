// The built program under the terminal types a player has, each in a UTF-8 locale and in the C
// locale: the main menu is drawn with its frame, and the terminal is given back after Quit.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "e2e/olvarine_run.h"
#include "e2e/terminal_harness.h"

namespace olvarine::testing {
namespace {

struct TerminalKind {
  const char* term;
  bool colours;
  bool utf8;
};

void PrintTo(const TerminalKind& kind, std::ostream* out) {
  *out << kind.term << (kind.utf8 ? " in C.UTF-8" : " in C");
}

std::string kind_name(const ::testing::TestParamInfo<TerminalKind>& info) {
  std::string name = info.param.term;
  for (char& c : name) {
    if (c == '-') c = '_';
  }
  return name + (info.param.utf8 ? "_Utf8" : "_CLocale");
}

class TerminalMatrix : public ::testing::TestWithParam<TerminalKind> {};

// The main menu's frame: double lines from column 26 to 53 on rows 10 and 20; outside a UTF-8
// locale the terminal's own (single) line characters stand in for them.
void expect_menu_frame(const TerminalHarness& terminal, bool utf8) {
  const char* top_left = utf8 ? "\u2554" : "\u250C";
  const char* top_right = utf8 ? "\u2557" : "\u2510";
  const char* bottom_left = utf8 ? "\u255A" : "\u2514";
  const char* bottom_right = utf8 ? "\u255D" : "\u2518";
  const char* across = utf8 ? "\u2550" : "\u2500";
  const char* down = utf8 ? "\u2551" : "\u2502";
  EXPECT_EQ(terminal.character(26, 10), top_left);
  EXPECT_EQ(terminal.character(53, 10), top_right);
  EXPECT_EQ(terminal.character(26, 20), bottom_left);
  EXPECT_EQ(terminal.character(53, 20), bottom_right);
  for (int column = 27; column <= 52; ++column) {
    EXPECT_EQ(terminal.character(column, 20), across) << "column " << column;
  }
  for (int row = 11; row <= 19; ++row) {
    EXPECT_EQ(terminal.character(26, row), down) << "row " << row;
    EXPECT_EQ(terminal.character(53, row), down) << "row " << row;
  }
}

TEST_P(TerminalMatrix, TheMainMenuIsDrawnWithItsFrameAndQuitGivesTheTerminalBack) {
  const TerminalKind& kind = GetParam();
  ProgramRun run = olvarine_run();
  run.environment = {{"TERM", kind.term}, {"LC_ALL", kind.utf8 ? "C.UTF-8" : "C"}};
  // Under the Linux console's type curses also asks the console's mouse server (through libgpm,
  // loaded for it) for the mouse. The emulator is no console and no server answers; the library's
  // failed attempt leaves an allocation behind that a sanitizer build reports as a leak of the
  // program. The program's own mouse reports are the same either way.
  if (std::string(kind.term) == "linux") run.environment.emplace_back("NCURSES_GPM_TERMS", "");
  TerminalHarness terminal(run);
  // The maker screen's logo panel has its frame at column 8, row 4, whatever stands for it.
  ASSERT_TRUE(terminal.wait_until([&] { return terminal.character(8, 4) != " "; }))
      << terminal.screen_dump();
  ASSERT_TRUE(terminal.settle());
  terminal.send_character(' ');
  ASSERT_TRUE(terminal.wait_for_row_text(18, "Quit")) << terminal.screen_dump();
  ASSERT_TRUE(terminal.settle());
  EXPECT_NE(terminal.row_text(11).find("O L V A R I N E"), std::string::npos)
      << terminal.screen_dump();
  EXPECT_NE(terminal.row_text(14).find("Play Olvarine"), std::string::npos);
  expect_menu_frame(terminal, kind.utf8);
  // The highlighted first item is white on red where the terminal has colours; without them the
  // terminal's own colours stay and the highlight is shown some other way.
  CellColours highlight = terminal.colours(33, 14);
  if (kind.colours) {
    EXPECT_EQ(highlight.background, 1);
  } else {
    EXPECT_EQ(highlight.background, -1);
    EXPECT_EQ(highlight.foreground, -1);
  }

  terminal.send_character('5');
  ASSERT_TRUE(terminal.wait_for_text("To obtain evaluation disks")) << terminal.screen_dump();
  ASSERT_TRUE(terminal.settle());
  terminal.send_character(' ');
  std::optional<ExitStatus> status = terminal.wait_for_exit();
  ASSERT_TRUE(status.has_value()) << terminal.screen_dump();
  EXPECT_TRUE(status->exited);
  EXPECT_EQ(status->code, 0);
  EXPECT_FALSE(terminal.alternate_screen());
  EXPECT_TRUE(terminal.cursor().visible);
  EXPECT_EQ(terminal.mouse_mode(), VTERM_PROP_MOUSE_NONE);
}

INSTANTIATE_TEST_SUITE_P(
    TerminalTypes, TerminalMatrix,
    ::testing::Values(TerminalKind{"xterm-256color", true, true},
                      TerminalKind{"xterm-256color", true, false},
                      TerminalKind{"xterm", true, true}, TerminalKind{"xterm", true, false},
                      TerminalKind{"linux", true, true}, TerminalKind{"linux", true, false},
                      TerminalKind{"screen", true, true}, TerminalKind{"screen", true, false},
                      TerminalKind{"vt100", false, true}, TerminalKind{"vt100", false, false}),
    kind_name);

}  // namespace
}  // namespace olvarine::testing
