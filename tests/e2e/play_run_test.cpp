// The built program on a real terminal, from the main menu to a solved letter saved in the play
// file.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "e2e/olvarine_run.h"
#include "e2e/terminal_harness.h"
#include "files/play_record.h"
#include "files/puzzle_fixtures.h"
#include "play/play_board_fixture.h"
#include "support/screen_text.h"

namespace olvarine::testing {
namespace {

std::vector<files::PlayRecord> records_in_play_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  std::vector<files::PlayRecord> records;
  for (std::size_t at = 0; at + files::kPlayRecordSize <= bytes.size();
       at += files::kPlayRecordSize) {
    records.push_back(
        files::decode_play_record(std::span<const std::uint8_t, files::kPlayRecordSize>(
            bytes.data() + at, files::kPlayRecordSize)));
  }
  return records;
}

TEST(PlayRun, ChooseAFileAndAPuzzleMoveALetterSaveLeaveAndFindItInTheFile) {
  TemporaryDirectory folder;
  const std::string play_file = folder.path() + "/quotes.olp";
  files::PlayRecord header;
  header.description = "Ada Author";
  files::PlayRecord puzzle = play::testing::cat_board();  // A CAT / IS ON / A MAT
  write_file_bytes(play_file, play_file_bytes({header, puzzle}));

  ProgramRun run = olvarine_run();
  run.working_directory = folder.path();
  TerminalHarness terminal(run);
  open_main_menu(terminal);

  terminal.send_character('1');  // Play
  ASSERT_TRUE(terminal.wait_for_row_text(3, "Choose an Olvarine file")) << terminal.screen_dump();
  ASSERT_TRUE(terminal.wait_for_text("quotes")) << terminal.screen_dump();  // the stored base name
  terminal.send_key(VTERM_KEY_ENTER);
  ASSERT_TRUE(terminal.wait_for_text("This Olvarine file was created by"))
      << terminal.screen_dump();
  EXPECT_TRUE(terminal.wait_for_row_text(11, "Ada Author"));
  EXPECT_TRUE(terminal.wait_for_row_text(13, "and contains 1 Acrostic(s)."));
  terminal.send_character(' ');
  ASSERT_TRUE(terminal.wait_for_row_text(3, "Choose an Acrostic")) << terminal.screen_dump();
  ASSERT_TRUE(terminal.wait_for_text("Cats at rest")) << terminal.screen_dump();
  terminal.send_key(VTERM_KEY_ENTER);
  ASSERT_TRUE(terminal.wait_for_row_text(1, "This ACROSTIC was created by Ada Author"))
      << terminal.screen_dump();
  ASSERT_TRUE(terminal.wait_for_row_text(25, "F9-Save")) << terminal.screen_dump();

  // Column 1 holds I, A, A in its letter rows; the cursor starts on the I. Take the A below it and
  // carry it up to the first row of the quotation (screen column 36, row 5).
  terminal.send_key(VTERM_KEY_DOWN);
  terminal.send_character(' ');
  for (int i = 0; i < 4; ++i) terminal.send_key(VTERM_KEY_UP);
  terminal.send_character(' ');
  ASSERT_TRUE(terminal.wait_until([&] { return terminal.character(36, 5) == "A"; }))
      << terminal.screen_dump();
  EXPECT_EQ(terminal.character(36, 13), " ");                       // its slot is empty now
  terminal.send_key(static_cast<VTermKey>(VTERM_KEY_FUNCTION(9)));  // F9
  ASSERT_TRUE(terminal.settle());
  terminal.send_key(VTERM_KEY_ESCAPE);  // leave the puzzle
  ASSERT_TRUE(terminal.wait_for_row_text(3, "Choose an Acrostic")) << terminal.screen_dump();
  terminal.send_key(VTERM_KEY_ESCAPE);  // leave the puzzle list
  ASSERT_TRUE(terminal.wait_for_text("Play Olvarine")) << terminal.screen_dump();
  terminal.send_character('5');
  ASSERT_TRUE(terminal.wait_for_text("To obtain evaluation disks")) << terminal.screen_dump();
  terminal.send_character(' ');
  std::optional<ExitStatus> status = terminal.wait_for_exit();
  ASSERT_TRUE(status.has_value()) << terminal.screen_dump();
  EXPECT_EQ(status->code, 0);

  std::vector<files::PlayRecord> records = records_in_play_file(play_file);
  ASSERT_EQ(records.size(), 2u);
  files::PlayRecord expected = puzzle;
  expected.cell(1, 1).shown_letter = 'A';
  expected.cell(1, 1).source_row = 6;
  expected.cell(1, 6).shown_letter = ' ';
  EXPECT_EQ(records[1], expected);  // nothing else changed, no highlight flag set
  EXPECT_EQ(records[0], header);
}

}  // namespace
}  // namespace olvarine::testing
