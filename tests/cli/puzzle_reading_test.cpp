#include "cli/puzzle_reading.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "files/source_record.h"
#include "formats/quotation_list.h"

namespace olvarine::cli {
namespace {

formats::ListedPuzzle hamlet() {
  formats::ListedPuzzle listed;
  listed.line = 3;
  listed.quotation = "TO BE OR NOT TO BE THAT IS THE QUESTION";
  listed.texts = {"TO BE OR NOT TO BE THAT IS THE QUESTION", "", "Hamlet", "PRINCE OF DENMARK",
                  "name the speaker."};
  return listed;
}

// The readings are found on the board the puzzle gets: its letter rows hold the phrase's letters
// as well as the quotation's. A puzzle without a description or a completion line is still laid
// out and read on that board; one whose phrase does not fill the gaps has the quotation's letters
// alone.
TEST(PuzzleReadingTest, OnlyThePhraseDecidesWhetherAListedPuzzleIsReadOnItsBoard) {
  const PuzzleToCheck whole = puzzle_from_list(hamlet(), 1);
  ASSERT_TRUE(whole.laid_out);
  ASSERT_EQ(whole.board.column_letters.size(), 15u);
  const struct {
    const char* name;
    std::string description;
    std::string completion_line;
    std::string phrase;
    bool on_the_board;
  } cases[] = {
      {"no description", "", "name the speaker.", "PRINCE OF DENMARK", true},
      {"no completion line", "Hamlet", "", "PRINCE OF DENMARK", true},
      {"blank description and completion line", "  ", " ", "PRINCE OF DENMARK", true},
      {"a phrase too short", "Hamlet", "name the speaker.", "PRINCE", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    formats::ListedPuzzle listed = hamlet();
    listed.texts.description = c.description;
    listed.texts.completion_line = c.completion_line;
    listed.texts.phrase = c.phrase;
    const PuzzleToCheck puzzle = puzzle_from_list(listed, 1);
    EXPECT_TRUE(puzzle.laid_out);
    EXPECT_EQ(puzzle.board.rows, whole.board.rows);
    EXPECT_EQ(puzzle.board.column_letters == whole.board.column_letters, c.on_the_board);
  }
}

// The board that takes the search longest of those known: common words of four rows of 25 columns
// that fit many ways, so that the search of all readings runs out of its budget after 16.
TEST(ReadingsTest, TheSlowestBoardKnownKeepsItsAnswer) {
  std::string error;
  std::optional<readings::WordList> words =
      readings::WordList::load(readings::kDefaultWordList, error);
  if (!words) GTEST_SKIP() << error << " (Debian's wamerican installs it)";
  const std::string list(
      "quotation: TIME SYSTEM WOULD REALLY THEIR WORLD PERSON FRIEND ANSWER BRAIN REALLY THINGS "
      "CANNOT MATTER\nphrase: WEDEGANSSLOEITSEIDHRPN\n");
  formats::ListReading reading = formats::read_quotation_list(list);
  ASSERT_EQ(reading.list.puzzles.size(), 1u);
  PuzzleToCheck puzzle = puzzle_from_list(reading.list.puzzles.front(), 1);
  ASSERT_EQ(puzzle.row_count, 4);
  ASSERT_EQ(puzzle.column_count, 25);
  readings::Readings readings = readings::find_readings(puzzle.board, *words);
  EXPECT_EQ(readings::describe_readings(readings),
            "16+ readings, 7 with the same leftover letters: SYSTEM -> THINGS, THINGS -> SYSTEM");
}

}  // namespace
}  // namespace olvarine::cli
