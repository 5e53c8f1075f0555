/*
 * Runs the editing of a puzzle file from the typed name to the final quit and checks what is left
 * on disk. Keys pass through the file name, the author step, the file menu and, for a viewed
 * puzzle, a puzzle menu of its own. Marks made there are stored in the source file; quitting may
 * purge marked puzzles and then writes the play file beside it. Since files are found by bare
 * name, the tests compare directory listings and file contents after the run, and look at captured
 * screens for what was shown on the way.
 */
#include "editor/puzzle_file_editing.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "editor/editing_fixture.h"
#include "editor/view_puzzle.h"

namespace olvarine::editor {
namespace {

using PuzzleFileEditingTest = EditingTest;

TEST_F(PuzzleFileEditingTest, AnEmptyFileNameTouchesNoFile) {
  script.enter();
  ASSERT_TRUE(run());
  EXPECT_TRUE(directory_names().empty());
}

TEST_F(PuzzleFileEditingTest, EscInTheAuthorStepKeepsTheNewFileWithItsEmptyHeader) {
  script.type("fresh").enter().type("Ann").esc();
  ASSERT_TRUE(run());
  EXPECT_EQ(directory_names(), std::vector<std::string>{"fresh.ols"});
  // The file is created as soon as its name is accepted, with one zeroed record as the header.
  // Leaving by Esc skips the purge that quitting from the menu would do.
  EXPECT_EQ(testing::file_bytes("fresh.ols"),
            std::vector<std::uint8_t>(files::kSourceRecordSize, 0));
  EXPECT_FALSE(program.source_file.file().is_open());
}

TEST_F(PuzzleFileEditingTest, TheAuthorStepShowsTheStoredName) {
  write_source_file("quotes.ols", sample_records(1));
  script.type("quotes").enter().esc();
  ASSERT_TRUE(run());
  const platform::ScreenCells& author_step = screen_at_last_input();
  EXPECT_TRUE(testing::screen_matches_golden(author_step, "editor_author_step.txt"));
  EXPECT_EQ(attribute_of(author_step, 25, 10), 0x1E);  // yellow on blue
  EXPECT_EQ(attribute_of(author_step, 15, 13), 0x1E);
  EXPECT_EQ(attribute_of(author_step, 31, 13), 0x30);  // the cyan band, black on cyan
  EXPECT_EQ(attribute_of(author_step, 32, 13), 0x30);
  // The band runs from column 31 to this one, 26 columns, and the next column is blue again.
  EXPECT_EQ(attribute_of(author_step, 56, 13), 0x30);
  EXPECT_EQ(attribute_of(author_step, 57, 13), 0x1E);
  EXPECT_EQ(console.cursor().row, 13);
}

// A name as --build makes them, longer than a PC's, opens that file, and the play file written
// beside it takes the same name.
TEST_F(PuzzleFileEditingTest, ALongTypedNameOpensThatFile) {
  const std::vector<files::SourceRecord> records = sample_records(2);
  write_source_file("shakespeare_sonnets2.ols", records);
  script.then(open_file("shakespeare_sonnets2")).type("Q");
  ASSERT_TRUE(run());
  EXPECT_EQ(read_source_file("shakespeare_sonnets2.ols").at(0).description.str(), "Ada Lovelace");
  EXPECT_EQ(directory_names(),
            (std::vector<std::string>{"shakespeare_sonnets2.OLP", "shakespeare_sonnets2.ols"}));
  EXPECT_EQ(read_source_file("shakespeare_sonnets2.ols"), records);
  EXPECT_EQ(testing::file_bytes("shakespeare_sonnets2.OLP"), play_file_for(records));
}

TEST_F(PuzzleFileEditingTest, TheAcceptedAuthorNameIsWrittenToRecordZeroAndAnEmptyFileGoesAtQuit) {
  std::string header_name;
  // The header is read from inside the script, right after F10, because the file no longer exists
  // once the run has ended.
  script.type("fresh").enter().type("Ann Author").f10().then_run([&] {
    header_name = read_source_file("fresh.ols").at(0).description.str();
  });
  script.type("Q");
  ASSERT_TRUE(run());
  EXPECT_EQ(header_name, "Ann Author");
  // No puzzle: the purge deletes the pair, so nothing is left.
  EXPECT_TRUE(directory_names().empty());
}

TEST_F(PuzzleFileEditingTest, TheHeaderKeepsItsOtherBytesWhenTheNameChanges) {
  std::vector<files::SourceRecord> records = sample_records(1);
  records[0].column_count = 7;  // a byte that is none of the author step's business
  records[0].description = "Ada Lovelace, Countess";
  write_source_file("quotes.ols", records);
  // End puts the cursor behind the stored name, and ten backspaces remove the comma, the blank and
  // the eight letters of Countess.
  script.type("quotes").enter().end().type("\b\b\b\b\b\b\b\b\b\b").f10().type("Q");
  ASSERT_TRUE(run());
  std::vector<files::SourceRecord> after = read_source_file("quotes.ols");
  // Stops the test before the indexing below if a record was lost.
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(after[0].description.str(), "Ada Lovelace");
  EXPECT_EQ(after[0].column_count, 7);
  EXPECT_EQ(after[1], records[1]);
}

TEST_F(PuzzleFileEditingTest, ViewWithoutPuzzlesShowsTheTimedMessageAndTheMenuReopensOnView) {
  script.type("fresh").enter().type("Ann").f10();
  script.type("V");
  // The message ends by itself after 19 * 100 = 1900 ms. At 1950 ms the Q comes too late to cut it
  // short and reaches the menu instead.
  script.after(1950).type("Q");  // the message stands 19 pauses of 100 ms
  ASSERT_TRUE(run());
  const platform::ScreenCells& after_message = screen_at_last_input();
  EXPECT_EQ(row_of(after_message, 22).substr(22, 35), std::string(35, ' '));
  EXPECT_EQ(attribute_of(after_message, 37, 24), 0x4F);  // View highlighted
}

TEST_F(PuzzleFileEditingTest, TheTimedMessageStandsUntilAKeyOrTwoSeconds) {
  script.type("fresh").enter().type("Ann").f10();
  script.type("V");
  script.after(500).type("x");  // ends the wait early and is consumed
  script.type("Q");
  ASSERT_TRUE(run());
  // The screen when the x was taken still showed the message.
  const platform::ScreenCells& during = screen_at_input(console.screens_at_input().size() - 2);
  EXPECT_EQ(row_of(during, 22).substr(22, 33), std::string(kNoPuzzlesEntered));
  EXPECT_EQ(attribute_of(during, 23, 22), 0x4E);
}

TEST_F(PuzzleFileEditingTest, MarkingShowsDelAtOnceOverTheSolvedBoard) {
  write_source_file("quotes.ols", sample_records(3));
  script.then(open_file("quotes")).then(view(1, "D"));
  script.type("QQ");  // leaves the puzzle menu, then the file menu
  ASSERT_TRUE(run());
  // The screen when the puzzle menu's Q was taken: the board, the marker and the menu.
  const platform::ScreenCells& marked = screen_at_input(console.screens_at_input().size() - 2);
  EXPECT_TRUE(testing::screen_matches_golden(marked, "editor_view_deleted.txt"));
  EXPECT_EQ(attribute_of(marked, 2, 23), 0x4E);
  // The puzzle menu opened on Edit; D chose Delete at once, and the menu opened again on it.
  const platform::ScreenCells& first_menu = screen_at_input(console.screens_at_input().size() - 3);
  EXPECT_EQ(attribute_of(first_menu, 17, 24), 0x4F);
  EXPECT_EQ(row_of(first_menu, 23).substr(1, 3), "\xB2\xB2\xB2");  // not marked yet
  EXPECT_EQ(attribute_of(marked, 37, 24), 0x4F);
  // Quit purged it.
  EXPECT_EQ(read_source_file("quotes.ols").size(), 3u);
}

TEST_F(PuzzleFileEditingTest, UnmarkingRestoresThePatternAndClearsTheMark) {
  std::vector<files::SourceRecord> records = sample_records(2);
  // Record 0 is the header, so index 2 is puzzle 2. It is marked from the start, and D therefore
  // takes the mark away.
  records[2].deleted_mark = 1;
  write_source_file("quotes.ols", records);
  script.then(open_file("quotes")).then(view(2, "D"));
  script.type("QQ");  // leaves the puzzle menu, then the file menu
  ASSERT_TRUE(run());
  const platform::ScreenCells& unmarked = screen_at_input(console.screens_at_input().size() - 2);
  EXPECT_EQ(row_of(unmarked, 23).substr(1, 3), "\xB2\xB2\xB2");
  EXPECT_EQ(attribute_of(unmarked, 2, 23), 0x01);
  // Unmarking the last mark changed cleared purge pending: no purge, nothing removed.
  records[2].deleted_mark = 0;
  EXPECT_EQ(read_source_file("quotes.ols"), records);
  EXPECT_EQ(testing::file_bytes("quotes.OLP"), play_file_for(records));
}

TEST_F(PuzzleFileEditingTest, MarkOneThenMarkAndUnmarkAnotherSkipsThePurge) {
  std::vector<files::SourceRecord> records = sample_records(3);
  write_source_file("quotes.ols", records);
  // The two D keys on puzzle 2 set its mark and clear it again. Whether quitting purges depends on
  // the last change and not on a count of marks, so the mark on puzzle 1 stays without effect
  // here.
  script.then(open_file("quotes")).then(view(1, "DQ")).then(view(2, "DDQ")).type("Q");
  ASSERT_TRUE(run());
  records[1].deleted_mark = 1;
  // The marked puzzle stays, with its mark, and goes into the play file too.
  EXPECT_EQ(read_source_file("quotes.ols"), records);
  EXPECT_EQ(testing::file_bytes("quotes.OLP"), play_file_for(records));
}

TEST_F(PuzzleFileEditingTest, MarkingAPuzzlePurgesItAtQuit) {
  std::vector<files::SourceRecord> records = sample_records(3);
  write_source_file("quotes.ols", records);
  script.then(open_file("quotes")).then(view(2, "DQ")).type("Q");
  ASSERT_TRUE(run());
  // The purge closes the gap: the old puzzle 3 becomes record 2, and the play file is made from
  // the shortened list.
  std::vector<files::SourceRecord> kept = {records[0], records[1], records[3]};
  EXPECT_EQ(read_source_file("quotes.ols"), kept);
  EXPECT_EQ(testing::file_bytes("quotes.OLP"), play_file_for(kept));
  EXPECT_EQ(directory_names(), (std::vector<std::string>{"quotes.OLP", "quotes.ols"}));
}

TEST_F(PuzzleFileEditingTest, MarkingEveryPuzzleRemovesBothFiles) {
  write_source_file("quotes.ols", sample_records(2));
  // The two files differ in case from each other, and the typed name differs from the source file.
  // Both must still be found, or one of them would be left behind.
  testing::write_file_bytes("QUOTES.olp", play_file_for(sample_records(2)));
  script.then(open_file("QUOTES")).then(view(1, "DQ")).then(view(2, "DQ")).type("Q");
  ASSERT_TRUE(run());
  EXPECT_TRUE(directory_names().empty());
}

TEST_F(PuzzleFileEditingTest, ANameTypedInAnotherCaseOpensTheFileThatIsThere) {
  std::vector<files::SourceRecord> records = sample_records(2);
  write_source_file("quotes.OLS", records);
  testing::write_file_bytes("quotes.olp", {});
  script.then(open_file("QUOTES")).type("Q");
  ASSERT_TRUE(run());
  EXPECT_EQ(read_source_file("quotes.OLS").at(0).description.str(), "Ada Lovelace");
  // The existing names are kept as they are spelled. The empty play file is filled in place, and
  // no second pair in capitals appears.
  EXPECT_EQ(directory_names(), (std::vector<std::string>{"quotes.OLS", "quotes.olp"}));
  EXPECT_EQ(read_source_file("quotes.OLS"), records);
  EXPECT_EQ(testing::file_bytes("quotes.olp"), play_file_for(records));
}

TEST_F(PuzzleFileEditingTest, TheSaveWindowStandsWhileTheFilesAreWritten) {
  write_source_file("quotes.ols", sample_records(1));
  script.then(open_file("quotes")).type("Q");
  ASSERT_TRUE(run());
  // The last screen presented is the save window over the framed screen.
  EXPECT_EQ(row_of(console.cells(), 11).substr(17, 44), std::string(kSavingMessage));
  // Cells are counted from 0, so row 11 and column 18 give 10 * 80 + 17 = 817.
  EXPECT_EQ(console.cells()[(11 - 1) * 80 + 17].attribute, 0x4E);
  EXPECT_EQ(row_of(console.cells(), 10).substr(15, 1), "\xC9");
  EXPECT_EQ(row_of(console.cells(), 12).substr(63, 1), "\xBC");
  EXPECT_FALSE(program.source_file.file().is_open());
  // The window is already closed in the program's own screen, but nothing was presented after
  // that, so the console still shows it.
  EXPECT_TRUE(program.screen.windows.empty());
}

TEST_F(PuzzleFileEditingTest, ADamagedPuzzleIsNotDrawnAndTheRestOfTheFileStays) {
  std::vector<files::SourceRecord> records = sample_records(3);
  // Both values are out of range for drawing: a layout has at most four rows, and the screen ends
  // at row 25.
  records[2].row_count = 9;
  records[2].cell(1, 1).screen_row = 200;
  write_source_file("quotes.ols", records);
  script.then(open_file("quotes")).then(view(2, ""));
  script.enter();  // closes the message box
  // The puzzle menu still opens after the message, so this Q leaves it; viewing puzzle 3 then
  // shows that the rest of the file can be used.
  script.type("Q").then(view(3, "Q")).type("Q");
  ASSERT_TRUE(run());
  bool message_shown = false;
  // The position of the message among the inputs is not noted in the script, so the captured
  // screens are searched for it.
  for (const platform::ScreenCells& cells : console.screens_at_input()) {
    message_shown =
        message_shown || row_of(cells, 6).find(kDamagedPuzzleMessage) != std::string::npos;
  }
  EXPECT_TRUE(message_shown);
  EXPECT_EQ(read_source_file("quotes.ols"), records);
}

TEST_F(PuzzleFileEditingTest, AFileShorterThanItsHeaderIsRefusedAndLeftAsItWas) {
  const std::vector<std::uint8_t> bytes(100, 7);
  testing::write_file_bytes("quotes.ols", bytes);
  // The first Enter accepts the name and the second closes the message, which makes the message
  // the last screen captured.
  script.type("quotes").enter().enter();
  ASSERT_TRUE(run());
  EXPECT_NE(row_of(screen_at_last_input(), 6).find(kUnusableFileMessage), std::string::npos);
  EXPECT_EQ(testing::file_bytes("quotes.ols"), bytes);
  EXPECT_EQ(directory_names(), std::vector<std::string>{"quotes.ols"});
}

TEST_F(PuzzleFileEditingTest, AReadOnlyFileIsRefused) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write to any file";
  write_source_file("quotes.ols", sample_records(1));
  // This replaces the whole set of permissions, so the file can still be read by its owner but not
  // opened for writing.
  std::filesystem::permissions("quotes.ols", std::filesystem::perms::owner_read);
  script.type("quotes").enter().enter();
  ASSERT_TRUE(run());
  EXPECT_NE(row_of(screen_at_last_input(), 6).find(kReadOnlyFileMessage), std::string::npos);
}

TEST_F(PuzzleFileEditingTest, ADirectoryOfTheNameIsRefused) {
  // The name exists but is no regular file; it gets the same message as a file too short for its
  // header.
  std::filesystem::create_directory("quotes.ols");
  script.type("quotes").enter().enter();
  ASSERT_TRUE(run());
  EXPECT_NE(row_of(screen_at_last_input(), 6).find(kUnusableFileMessage), std::string::npos);
}

TEST_F(PuzzleFileEditingTest, AFullFileRefusesAnotherPuzzle) {
  write_source_file("quotes.ols", sample_records(200));
  script.then(open_file("quotes")).type("A");
  script.enter();  // closes the message
  script.type("Q");
  ASSERT_TRUE(run());
  EXPECT_NE(
      row_of(screen_at_input(console.screens_at_input().size() - 2), 6).find(kFileFullMessage),
      std::string::npos);
  // The header and 200 puzzles make 201 records, so the refused puzzle added nothing.
  EXPECT_EQ(read_source_file("quotes.ols").size(), 201u);
}

}  // namespace
}  // namespace olvarine::editor
