#include "cli/puzzle_reading.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "files/source_record.h"
#include "formats/quotation_list.h"
#include "layout/entry_steps.h"
#include "layout/start_index_generator.h"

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

// A puzzle made for --build is checked on the board of the record the files get: the record and
// the draws are those of the editor's entry steps, and a puzzle the editor would not keep has no
// record, though one without a description is still checked on a board of its own.
TEST(PuzzleReadingTest, AMadePuzzleIsCheckedOnTheBoardOfItsRecord) {
  const struct {
    const char* name;
    std::string description;
    std::string phrase;
    bool kept;
  } cases[] = {
      {"whole", "Hamlet", "PRINCE OF DENMARK", true},
      {"no description", "", "PRINCE OF DENMARK", false},
      {"a phrase too short", "Hamlet", "PRINCE", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    formats::ListedPuzzle listed = hamlet();
    listed.texts.description = c.description;
    listed.texts.phrase = c.phrase;
    layout::StartIndexGenerator editor_generator;
    editor_generator.next_start_index(7);  // a generator that has drawn for an earlier puzzle
    layout::StartIndexGenerator generator = editor_generator;
    const layout::PuzzleEntry entry = layout::make_puzzle(listed.texts, editor_generator);
    const MadePuzzle made = puzzle_from_list(listed, 2, generator);
    EXPECT_EQ(generator, editor_generator);
    EXPECT_EQ(made.puzzle.number, 2);
    const PuzzleToCheck alone = puzzle_from_list(listed, 2);
    EXPECT_EQ(made.puzzle.laid_out, alone.laid_out);
    EXPECT_EQ(made.puzzle.board.rows, alone.board.rows);
    EXPECT_EQ(made.puzzle.space_cells, alone.space_cells);
    ASSERT_EQ(made.record.has_value(), c.kept);
    if (!c.kept) continue;
    EXPECT_EQ(files::encode_source_record(*made.record), files::encode_source_record(entry.draft));
    ASSERT_EQ(made.puzzle.board.column_letters.size(),
              static_cast<std::size_t>(made.record->column_count));
    for (int col = 1; col <= made.record->column_count; ++col) {
      std::string letters;
      for (int r = 1; r <= made.record->row_count; ++r) {
        letters += static_cast<char>(made.record->cell(col, r + 4).key_letter);
      }
      EXPECT_EQ(made.puzzle.board.column_letters[static_cast<std::size_t>(col - 1)], letters);
    }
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
