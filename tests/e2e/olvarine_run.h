// The steps most end-to-end tests share: the built program started with "/nl", its way from the
// maker screen to the main menu, and Quit with the terminal handed back.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "e2e/terminal_harness.h"
#include "support/built_files.h"

namespace olvarine::testing {

// The built program with these arguments, in an 80x25 terminal.
inline ProgramRun olvarine_run(std::vector<std::string> arguments = {"/nl"}) {
  ProgramRun run;
  run.program = built_program();
  run.arguments = std::move(arguments);
  return run;
}

// From the maker screen to the main menu, drawn whole.
inline void open_main_menu(TerminalHarness& terminal) {
  ASSERT_TRUE(terminal.wait_for_text("Brindlewick")) << terminal.screen_dump();
  terminal.send_character(' ');
  ASSERT_TRUE(terminal.wait_for_text("Play Olvarine")) << terminal.screen_dump();
  ASSERT_TRUE(terminal.settle());
}

// From the main menu: Play, the play file listed as `listed`, its information box, and the board of
// its one puzzle, `description`.
inline void play_the_only_puzzle(TerminalHarness& terminal, const std::string& listed,
                                 const std::string& description) {
  terminal.send_character('1');
  ASSERT_TRUE(terminal.wait_for_text(listed)) << terminal.screen_dump();
  terminal.send_key(VTERM_KEY_ENTER);
  ASSERT_TRUE(terminal.wait_for_row_text(13, "and contains 1 Acrostic(s)."))
      << terminal.screen_dump();
  terminal.send_character(' ');
  ASSERT_TRUE(terminal.wait_for_text(description)) << terminal.screen_dump();
  terminal.send_key(VTERM_KEY_ENTER);
  ASSERT_TRUE(terminal.wait_for_row_text(25, "F9-Save")) << terminal.screen_dump();
}

// On the main menu, or on its way back to it: Quit, past the closing screen, and exit code 0.
inline void quit_from_main_menu(TerminalHarness& terminal) {
  ASSERT_TRUE(terminal.wait_for_text("Play Olvarine")) << terminal.screen_dump();
  ASSERT_TRUE(terminal.settle());
  terminal.send_character('5');
  ASSERT_TRUE(terminal.wait_for_text("To obtain evaluation disks")) << terminal.screen_dump();
  terminal.send_character(' ');
  std::optional<ExitStatus> status = terminal.wait_for_exit();
  ASSERT_TRUE(status.has_value()) << terminal.screen_dump();
  EXPECT_TRUE(status->exited);
  EXPECT_EQ(status->code, 0);
}

// The terminal as the program found it: the normal screen, the cursor shown, no mouse reports.
inline void expect_terminal_restored(const TerminalHarness& terminal) {
  EXPECT_FALSE(terminal.alternate_screen());
  EXPECT_TRUE(terminal.cursor().visible);
  EXPECT_EQ(terminal.mouse_mode(), VTERM_PROP_MOUSE_NONE);
}

}  // namespace olvarine::testing
