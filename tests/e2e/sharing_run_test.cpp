// Two copies of the built program, each in a terminal of its own, on one folder: while one edits
// a source file, the other is refused it and goes back to its main menu; nothing is lost.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/olvarine_run.h"
#include "e2e/terminal_harness.h"
#include "files/puzzle_fixtures.h"
#include "support/screen_text.h"

namespace olvarine::testing {
namespace {

constexpr char kBeingEdited[] = "\u2551 This Olvarine file is being edited elsewhere. \u2551";

// From the main menu, Create with the name typed: the author step, or the refusal.
void create_with_name(TerminalHarness& terminal, const std::string& name) {
  terminal.send_character('2');
  ASSERT_TRUE(terminal.wait_for_row_text(13, "or press <ENTER>")) << terminal.screen_dump();
  terminal.send_text(name);
  terminal.send_key(VTERM_KEY_ENTER);
}

TEST(SharingRun, ASecondProgramIsRefusedTheFileTheFirstEditsAndGetsItAfterwards) {
  TemporaryDirectory folder;
  const std::string source = folder.path() + "/quotes.ols";
  write_file_bytes(source, source_file_bytes({source_header("Ann Author"), sample_source_record(1),
                                              sample_source_record(2)}));
  const std::vector<std::uint8_t> before = file_bytes(source);
  ProgramRun run = olvarine_run();
  run.working_directory = folder.path();
  TerminalHarness first(run);
  TerminalHarness second(run);
  open_main_menu(first);
  open_main_menu(second);

  create_with_name(first, "quotes");
  ASSERT_TRUE(first.wait_for_row_text(10, "Enter or edit the Author's name. "))
      << first.screen_dump();
  create_with_name(second, "QUOTES");
  ASSERT_TRUE(second.wait_for_row_text(6, kBeingEdited)) << second.screen_dump();
  EXPECT_EQ(file_bytes(source), before);
  second.send_character(' ');
  ASSERT_TRUE(second.wait_for_text("Play Olvarine")) << second.screen_dump();

  // The first leaves the file menu: the files are written and the lock is let go.
  first.send_function_key(10);
  ASSERT_TRUE(first.wait_for_row_text(13, "and contains 2 Acrostic(s).")) << first.screen_dump();
  first.send_character('q');
  quit_from_main_menu(first);
  EXPECT_EQ(file_bytes(source), before);

  ASSERT_TRUE(second.settle());
  create_with_name(second, "quotes");
  ASSERT_TRUE(second.wait_for_row_text(10, "Enter or edit the Author's name. "))
      << second.screen_dump();
  second.send_key(VTERM_KEY_ESCAPE);
  quit_from_main_menu(second);
}

}  // namespace
}  // namespace olvarine::testing
