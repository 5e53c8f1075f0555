// Adding and editing puzzles through the entry screens, by keys, in a temporary directory.
#include <gtest/gtest.h>

#include "editor/editing_fixture.h"
#include "editor/puzzle_file_editing.h"
#include "files/source_record_check.h"
#include "layout/quotation_fitting.h"

namespace olvarine::editor {
namespace {

using PuzzleAddingTest = EditingTest;

constexpr std::string_view kBlankLineMessage =
    "This line is used in the final Acrostic and cannot be left blank.";

// Each fits one quotation line of 50 characters.
constexpr std::string_view kClues[] = {"Clue one", "Clue two", "Clue three"};
constexpr std::string_view kQuotations[] = {
    "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG",
    "A JOURNEY OF MANY MILES BEGINS WITH A SINGLE STEP",
    "NOT ALL THOSE WHO WANDER ARE LOST IN THE WOODS",
};

TEST_F(PuzzleAddingTest, ThreePuzzlesAddedToANewFileMakeFourRecordsInEachFile) {
  script.type("fresh").enter().type("Ann Author").f10();
  for (int n = 0; n < 3; ++n) {
    script.type("A").then(entry(kQuotations[n], "", kClues[n], "name the answer.", 'S'));
  }
  script.type("Q");
  ASSERT_TRUE(run());
  std::vector<files::SourceRecord> records = read_source_file("fresh.ols");
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[0].description.str(), "Ann Author");
  for (int n = 1; n <= 3; ++n) {
    const files::SourceRecord& puzzle = records[static_cast<std::size_t>(n)];
    EXPECT_EQ(puzzle.quotation_line_1.str(), kQuotations[n - 1]);
    EXPECT_EQ(puzzle.description.str(), kClues[n - 1]);
    EXPECT_EQ(puzzle.completion_line.str(), "name the answer.");
    EXPECT_EQ(puzzle.deleted_mark, 0);
    EXPECT_TRUE(files::is_sound_source_record(puzzle));
    // The layout is the one fitting gives for the quotation.
    files::SourceRecord fitted;
    fitted.quotation_line_1 = kQuotations[n - 1];
    ASSERT_FALSE(layout::fit_quotation(fitted).failed);
    EXPECT_EQ(puzzle.layout_rows, fitted.layout_rows);
    EXPECT_EQ(puzzle.phrase.length(), static_cast<std::size_t>(layout::count_space_cells(fitted)));
  }
  EXPECT_EQ(testing::file_bytes("fresh.OLP"), play_file_for(records));
}

TEST_F(PuzzleAddingTest, AnAbandonedPuzzleWritesNothing) {
  script.type("fresh").enter().type("Ann").f10();
  script.type("A").then(entry(kQuotations[0], "", "Kept", "stays.", 'S'));
  script.type("A").esc();  // Esc in the quotation step
  script.type("A").then(
      entry(kQuotations[1], "", "Dropped", "goes.", 'A'));  // Abandon at the check screen
  script.type("Q");
  ASSERT_TRUE(run());
  std::vector<files::SourceRecord> records = read_source_file("fresh.ols");
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[1].description.str(), "Kept");
}

TEST_F(PuzzleAddingTest, EditThenAbandonLeavesTheRecordByteIdentical) {
  script.type("fresh").enter().type("Ann").f10();
  script.type("A").then(entry(kQuotations[0], "", "Kept", "stays.", 'S')).type("Q");
  ASSERT_TRUE(run());
  const std::vector<std::uint8_t> before = testing::file_bytes("fresh.ols");

  script.then(open_file("fresh"))
      .then(view(1, "E"))
      .then(entry("", kQuotations[0], "", "other.", 'A'));
  script.type("Q");  // the view ended with the abandoned edit: this Q leaves the file menu
  ASSERT_TRUE(run());
  EXPECT_EQ(testing::file_bytes("fresh.ols"), before);
}

TEST_F(PuzzleAddingTest, EditThenSaveRewritesTheRecordAndShowsThePuzzleMenuAgain) {
  script.type("fresh").enter().type("Ann").f10();
  script.type("A").then(entry(kQuotations[0], "", "Kept", "stays.", 'S')).type("Q");
  ASSERT_TRUE(run());

  script.then(open_file("fresh"))
      .then(view(1, "E"))
      .then(entry("", kQuotations[0], "Z", "changed.", 'S'));
  script.type("Q").type("Q");  // the puzzle menu again, then the file menu
  ASSERT_TRUE(run());
  std::vector<files::SourceRecord> records = read_source_file("fresh.ols");
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[1].description.str(), "Zept");
  EXPECT_EQ(records[1].completion_line.str(), "changed.");
  // The puzzle menu stood over the check screen when the first Q came.
  const platform::ScreenCells& menu = screen_at_input(console.screens_at_input().size() - 2);
  EXPECT_NE(row_of(menu, 24).find(" Edit "), std::string::npos);
  EXPECT_NE(row_of(menu, 1).find("This ACROSTIC was created by Ann"), std::string::npos);
}

TEST_F(PuzzleAddingTest, ABlankAuthorNameGetsEntryMessageFour) {
  script.type("fresh").enter().f10();
  script.type(" ");  // dismisses the message bar
  // The name accepted is the header record's before Quit removes the empty file.
  std::string header_name;
  script.type("Ann").f10().then_run(
      [&] { header_name = read_source_file("fresh.ols").at(0).description.str(); });
  script.type("Q");
  ASSERT_TRUE(run());
  // The screen when the key that dismissed the message bar was taken.
  const platform::ScreenCells& message = screen_at_input(7);
  EXPECT_NE(row_of(message, 21).find(kBlankLineMessage), std::string::npos);
  EXPECT_EQ(attribute_of(message, 3, 21), 0x4E);
  EXPECT_EQ(header_name, "Ann");
}

}  // namespace
}  // namespace olvarine::editor
