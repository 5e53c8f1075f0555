#include "readings/readings.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "readings/word_list.h"

namespace olvarine::readings {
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

std::vector<std::string> words_of(const WordRange& range) {
  return std::vector<std::string>(range.begin(), range.end());
}

// In the order of their second characters, and in the list's order among those with the same.
TEST(WordListTest, FindsWordsByLengthAndBeginning) {
  WordList words = WordList::from_text("wile\nwilt\nwant\nwill\nwile\nwe\nwhy\nwoe\nwhy\nwit\r\n");
  EXPECT_EQ(words_of(words.words_beginning_with(4, "W")),
            (std::vector<std::string>{"WANT", "WILE", "WILT", "WILL", "WILE"}));
  EXPECT_EQ(words_of(words.words_beginning_with(4, "WI")),
            (std::vector<std::string>{"WILE", "WILT", "WILL", "WILE"}));
  EXPECT_EQ(words_of(words.words_beginning_with(3, "WH")),
            (std::vector<std::string>{"WHY", "WHY"}));
  EXPECT_EQ(words_of(words.words_beginning_with(3, "WI")), (std::vector<std::string>{"WIT"}));
  EXPECT_TRUE(words.words_beginning_with(2, "WA").empty());
  EXPECT_TRUE(words.words_beginning_with(4, "w").empty());
  EXPECT_TRUE(words.words_beginning_with(1, "WE").empty());
  EXPECT_EQ(words.size(), 8u);  // each word once
}

// The text is read 64 bytes at a time: every line is tried at every place against those edges,
// each entry checked against what makes an entry a word.
TEST(WordListTest, EntriesAcrossTheEdgesOfWhatIsReadAtOnceCountAsAnywhere) {
  struct Entry {
    std::string line;
    std::string word;  // upper case, as looked for
    bool counts;
  };
  const std::vector<Entry> entries = {
      {"wolf", "WOLF", true},
      {"don't", "DON'T", true},
      {"a", "A", true},
      {"o'er", "O'ER", true},
      {"'tis", "'TIS", true},
      {"abcdefghijklmnopqrstuvwxyzabcd", "ABCDEFGHIJKLMNOPQRSTUVWXYZABCD", true},
      {"dog\r", "DOG", true},
      {"Bear", "BEAR", false},
      {"xylophonE", "XYLOPHONE", false},
      {"caf\xC3\xA9s", "CAF", false},
      {"b", "B", false},
      {"''", "''", false},
      {"abcdefghijklmnopqrstuvwxyzabcde", "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDE", false},
      {"tw o", "TW", false},
      {"cat\r\r", "CAT", false},
      {"", "", false},
  };
  std::string body;
  for (const Entry& entry : entries) body += entry.line + "\n";
  for (std::size_t shift = 0; shift < 64; ++shift) {
    SCOPED_TRACE("shifted by " + std::to_string(shift));
    WordList words = WordList::from_text(std::string(shift, 'Q') + "\n" + body + body + "end");
    for (const Entry& entry : entries)
      EXPECT_EQ(words.contains(entry.word), entry.counts) << entry.line;
    EXPECT_TRUE(words.contains("END"));
    EXPECT_EQ(words.size(), 8u);
  }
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
      // The first other reading is the first in the order of the alphabet, whatever the list's.
      {"the list's order and its repeated words change no answer",
       {{"WILL"}, {"W", "I", "L", "LET"}},
       "wilt\nwile\nwill\nwilt\n",
       "3 readings, 0 with the same leftover letters: WILL -> WILE",
       true},
      {"columns of many letters",
       {{"ON NO"}, {"ONABCDEFG", "NOABCDEFG", "", "NOXYZWVUT", "ONXYZWVUT"}},
       "on\nno\n",
       "4 readings, 0 with the same leftover letters: NO -> ON",
       true},
      {"a word past the board's last column fits nowhere",
       {{"WILL IT"}, {"W", "I", "L", "L"}},
       "will\nit\nwile\n",
       "one reading",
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

// The budget counts the candidates as they would be tried one by one, so that a search stops at
// the same place however it tests them.
TEST(ReadingsTest, TheBudgetStopsTheSearchAtTheSameCandidate) {
  WordList words = WordList::from_text("a\ni\n");
  const ReadingsBoard board = {{"A A A A A"}, {"AI", "", "AI", "", "AI", "", "AI", "", "AI"}};
  const struct {
    std::int64_t budget;
    const char* description;
  } cases[] = {
      {19, "undecided"},
      {20, "1+ readings, 0 with the same leftover letters"},
      {55, "1+ readings, 0 with the same leftover letters"},
      {56, "2+ readings, 0 with the same leftover letters: A -> I"},
      {143, "19+ readings, 0 with the same leftover letters: A -> I"},
      {144, "20+ readings, 0 with the same leftover letters: A -> I"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.budget);
    EXPECT_EQ(describe_readings(find_readings(board, words, c.budget)), c.description);
  }
}

TEST(ReadingsTest, PastItsBudgetTheSearchIsUndecided) {
  WordList words = WordList::from_text("on\nno\n");
  Readings readings = find_readings({{"ON", "NO"}, {"ON", "NO"}}, words, 0);
  EXPECT_TRUE(readings.undecided);
  EXPECT_EQ(describe_readings(readings), "undecided");
  EXPECT_FALSE(has_one_meaning(readings));
}

}  // namespace
}  // namespace olvarine::readings
