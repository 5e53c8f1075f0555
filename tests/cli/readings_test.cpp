#include "cli/readings.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/puzzle_reading.h"
#include "cli/quotation_list.h"
#include "cli/word_list.h"

namespace olvarine::cli {
namespace {

TEST(WordListTest, OnlyLowerCaseEntriesCountAndOfOneLetterOnlyAAndI) {
  WordList words =
      WordList::from_text("apple\nApple\nb\na\nI\ni\ndon't\nNASA\ncaf\xC3\xA9\npear\r\n");
  EXPECT_TRUE(words.contains("APPLE"));
  EXPECT_TRUE(words.contains("A"));
  EXPECT_TRUE(words.contains("I"));
  EXPECT_TRUE(words.contains("DON'T"));
  EXPECT_TRUE(words.contains("PEAR"));
  EXPECT_FALSE(words.contains("B"));
  EXPECT_FALSE(words.contains("NASA"));
  EXPECT_EQ(words.size(), 5u);
}

// The words of a board's rows, each column's letters as given.
struct ReadingsCase {
  const char* name;
  ReadingsBoard board;
  const char* words;
  std::string description;
  bool one_meaning;
};

TEST(ReadingsTest, CountsTheReadingsAndThoseWithTheSameLeftover) {
  const ReadingsCase cases[] = {
      {"the quotation's own letters read one way only",
       {{"WILL"}, {"W", "I", "L", "L"}},
       "will\nwile\n",
       "one reading",
       true},
      // The phrase letter E in the last column makes WILE, which leaves L over instead of E.
      {"a reading with a phrase letter leaves other letters over",
       {{"WILL"}, {"W", "I", "L", "LE"}},
       "will\nwile\n",
       "2 readings, 0 with the same leftover letters: WILL -> WILE",
       true},
      // The two rows swap their words: each column keeps its own letters.
      {"rows that swap their words leave the same letters over",
       {{"ON", "NO"}, {"ON", "NO"}},
       "on\nno\n",
       "2 readings, 1 with the same leftover letters: ON -> NO, NO -> ON",
       false},
      {"punctuation stays and words are split at it",
       {{"NO-ON"}, {"N", "O", "-", "O", "N"}},
       "on\nno\n",
       "one reading",
       true},
      {"words of the quotation missing from the list are named",
       {{"ZORP IS"}, {"Z", "O", "R", "P", "", "I", "S"}},
       "is\n",
       "one reading; not in the word list: ZORP",
       true},
      {"the count stops at its cap",
       {{"A A A A A"}, {"AI", "", "AI", "", "AI", "", "AI", "", "AI"}},
       "a\ni\n",
       "20+ readings, 0 with the same leftover letters: A -> I",
       true},
  };
  for (const ReadingsCase& c : cases) {
    SCOPED_TRACE(c.name);
    WordList words = WordList::from_text(c.words);
    Readings readings = find_readings(c.board, words);
    EXPECT_EQ(describe_readings(readings), c.description);
    EXPECT_EQ(has_one_meaning(readings), c.one_meaning);
  }
}

TEST(ReadingsTest, PastItsBudgetTheSearchIsUndecided) {
  WordList words = WordList::from_text("on\nno\n");
  Readings readings = find_readings({{"ON", "NO"}, {"ON", "NO"}}, words, 0);
  EXPECT_TRUE(readings.undecided);
  EXPECT_EQ(describe_readings(readings), "undecided");
  EXPECT_FALSE(has_one_meaning(readings));
}

// The board that takes the search longest of those known: common words of four rows of 25 columns
// that fit many ways, so that the search of all readings runs out of its budget after 16.
TEST(ReadingsTest, TheSlowestBoardKnownKeepsItsAnswer) {
  std::string error;
  std::optional<WordList> words = WordList::load(kDefaultWordList, error);
  if (!words) GTEST_SKIP() << error << " (Debian's wamerican installs it)";
  std::istringstream list(
      "quotation: TIME SYSTEM WOULD REALLY THEIR WORLD PERSON FRIEND ANSWER BRAIN REALLY THINGS "
      "CANNOT MATTER\nphrase: WEDEGANSSLOEITSEIDHRPN\n");
  ListReading reading = read_quotation_list(list);
  ASSERT_EQ(reading.list.puzzles.size(), 1u);
  files::SourceRecord record;
  PuzzleToCheck puzzle = puzzle_from_list(reading.list.puzzles.front(), 1, record);
  ASSERT_EQ(puzzle.row_count, 4);
  ASSERT_EQ(puzzle.column_count, 25);
  Readings readings = find_readings(puzzle.board, *words);
  EXPECT_EQ(describe_readings(readings),
            "16+ readings, 7 with the same leftover letters: SYSTEM -> THINGS, THINGS -> SYSTEM");
}

}  // namespace
}  // namespace olvarine::cli
