#include "cli/puzzle_reading.h"

#include <gtest/gtest.h>

#include <string>

#include "cli/quotation_list.h"
#include "files/source_record.h"

namespace olvarine::cli {
namespace {

ListedPuzzle hamlet() {
  ListedPuzzle listed;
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
  files::SourceRecord record;
  const PuzzleToCheck whole = puzzle_from_list(hamlet(), 1, record);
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
    ListedPuzzle listed = hamlet();
    listed.texts.description = c.description;
    listed.texts.completion_line = c.completion_line;
    listed.texts.phrase = c.phrase;
    const PuzzleToCheck puzzle = puzzle_from_list(listed, 1, record);
    EXPECT_TRUE(puzzle.laid_out);
    EXPECT_EQ(puzzle.board.rows, whole.board.rows);
    EXPECT_EQ(puzzle.board.column_letters == whole.board.column_letters, c.on_the_board);
  }
}

}  // namespace
}  // namespace olvarine::cli
