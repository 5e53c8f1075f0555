/*
 * Checks the reading of a text list of quotations into puzzles, both as a whole and line by line.
 * A list has an optional author line and then blocks of 'key: value' lines, ended by a blank line
 * or by the end of the list. Quotations and phrases are put into upper case, and a long quotation
 * is divided over two lines of at most 50 characters. Errors are collected with their line
 * numbers, and reading goes on after them.
 */
#include "formats/quotation_list.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace olvarine::formats {
namespace {

ListReading read(const std::string& text) { return read_quotation_list(text); }

TEST(QuotationListTest, ReadsTheExampleOfTheManualPage) {
  ListReading reading = read(
      "author: Brindlewick Classics\n"
      "\n"
      "quotation: Honesty is the first chapter in the book of wisdom.\n"
      "description: Where wisdom begins\n"
      "phrase: THOMAS JEFFERSON\n"
      "completion: name the man who wrote it.\n");
  ASSERT_TRUE(reading.errors.empty());
  EXPECT_EQ(reading.list.author, "Brindlewick Classics");
  ASSERT_EQ(reading.list.puzzles.size(), 1u);
  const ListedPuzzle& puzzle = reading.list.puzzles[0];
  EXPECT_EQ(puzzle.line, 3);
  // 51 characters: split at the last space that leaves line 1 at most 50.
  EXPECT_EQ(puzzle.texts.quotation_line_1, "HONESTY IS THE FIRST CHAPTER IN THE BOOK OF");
  EXPECT_EQ(puzzle.texts.quotation_line_2, "WISDOM.");
  EXPECT_EQ(puzzle.texts.description, "Where wisdom begins");  // the case stays
  EXPECT_EQ(puzzle.texts.phrase, "THOMAS JEFFERSON");
  EXPECT_EQ(puzzle.texts.completion_line, "name the man who wrote it.");
}

TEST(QuotationListTest, BlocksCommentsAndLineEndings) {
  // The text opens with a UTF-8 byte order mark, which has to be skipped for the '#' to be seen.
  // The comment inside the block does not end it, while the line of spaces and a tab does; the
  // second blank line adds no empty puzzle.
  ListReading reading = read(
      "\xEF\xBB\xBF# a comment before anything\r\n"
      "author: Ann\r\n"
      "quotation: first one\r\n"
      "# a comment inside a block\r\n"
      "phrase: a b\r\n"
      "  \t \r\n"
      "\r\n"
      "quotation: second one   \r\n");
  // The message is evaluated when the assertion fails, and then errors[0] exists.
  ASSERT_TRUE(reading.errors.empty()) << reading.errors[0].message;
  ASSERT_EQ(reading.list.puzzles.size(), 2u);
  EXPECT_EQ(reading.list.author, "Ann");
  EXPECT_EQ(reading.list.puzzles[0].texts.phrase, "A B");
  EXPECT_EQ(reading.list.puzzles[1].line, 8);
  EXPECT_EQ(reading.list.puzzles[1].texts.quotation_line_1, "SECOND ONE");
}

TEST(QuotationListTest, ALongQuotationIsSplitAtASpaceIntoTheEditorsTwoLines) {
  struct SplitCase {
    std::string quotation;
    bool splits;
    std::string line_1;
    std::string line_2;
  };
  const std::string fifty(50, 'A');
  const std::string c47(47, 'C');
  const SplitCase cases[] = {
      {fifty, true, fifty, ""},
      {fifty + " B", true, fifty, "B"},
      {"AB " + c47 + " D", true, "AB " + c47, "D"},  // the last space that leaves line 1 at 50
      {"AB " + c47 + "C D", true, "AB", c47 + "C D"},
      {std::string(51, 'A'), false, "", ""},
      {"A " + std::string(51, 'B'), false, "", ""},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(c.quotation);
    std::string line_1;
    std::string line_2;
    ASSERT_EQ(split_quotation(c.quotation, line_1, line_2), c.splits);
    // What the two lines hold after a refused split is not checked, so callers should not rely on
    // it.
    if (!c.splits) continue;
    EXPECT_EQ(line_1, c.line_1);
    EXPECT_EQ(line_2, c.line_2);
  }
}

TEST(QuotationListTest, EachErrorOfFormNamesItsLine) {
  struct ErrorCase {
    std::string text;
    int line;
    std::string message;
  };
  // Columns count from 1 over the whole line, key included. An overlong author or phrase is
  // reported at the first character too many: "author: " takes 8 columns and 25 characters fit, so
  // the 26th is in column 34. A quotation that cannot be split is reported where it begins, and
  // its length leaves out the spaces around it.
  const ErrorCase cases[] = {
      {"quotation: caf\xC3\xA9 au lait\n", 1,
       "column 15: '\xC3\xA9' (U+00E9) cannot stand in a quotation; the accepted characters are A "
       "to Z, a to z, space and ! ' - . ?"},
      {"quotation: one two\nphrase: a,b\n", 2,
       "column 10: ',' (U+002C) cannot stand in a phrase; the accepted characters are A to Z, a "
       "to z, space and ! ' - . ?"},
      {"quotation: bad \xFF byte\n", 1,
       "column 16: the byte 0xFF, which is not UTF-8, cannot stand in a quotation; the accepted "
       "characters are A to Z, a to z, space and ! ' - . ?"},
      {"quotation: x\nclue: y\n", 2,
       "unknown key 'clue'; the keys are author, quotation, description, phrase and completion"},
      {"quotation: x\nno colon here\n", 2, "a line of a puzzle reads 'key: value'"},
      {"quotation: x\nquotation: y\n", 2, "a second 'quotation:' in one puzzle"},
      {"quotation: x\n\nauthor: late\n", 3, "'author:' comes once, before the first puzzle"},
      {"description: no quotation\n", 1, "a puzzle without 'quotation:'"},
      {"author: " + std::string(26, 'a') + "\n", 1,
       "column 34: an author holds at most 25 characters, this one has 26"},
      {"quotation: x\nphrase: " + std::string(39, 'P') + "\n", 2,
       "column 47: a phrase holds at most 38 characters, this one has 39"},
      {"quotation: " + std::string(51, 'Q') + "\n", 1,
       "column 12: the quotation, of 51 characters, cannot be split at a space into two lines of "
       "at most 50 characters"},
      {"quotation:  " + std::string(50, 'Q') + " " + std::string(30, 'Q') + " " +
           std::string(40, 'Q') + "  \n",
       1,
       "column 13: the quotation, of 122 characters, cannot be split at a space into two lines "
       "of at most 50 characters"},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.text);
    ListReading reading = read(c.text);
    // One fault gives one error: a quotation refused for a bad character is not reported again as
    // a puzzle without a quotation.
    ASSERT_EQ(reading.errors.size(), 1u);
    EXPECT_EQ(reading.errors[0].line, c.line);
    EXPECT_EQ(reading.errors[0].message, c.message);
  }
}

TEST(QuotationListTest, EveryErrorIsReportedNotOnlyTheFirst) {
  ListReading reading = read("quotation: a\xC3\xA9\nfoo: b\n\nquotation: c\ncompletion: d\x01\n");
  ASSERT_EQ(reading.errors.size(), 3u);
  EXPECT_EQ(reading.errors[0].line, 1);
  EXPECT_EQ(reading.errors[1].line, 2);
  EXPECT_EQ(reading.errors[2].line, 5);
}

TEST(QuotationListTest, ReadLineByLineEachSoundPuzzleIsHandedOnWithItsNumberAsItsBlockEnds) {
  std::vector<std::pair<int, std::string>> found;
  std::vector<int> error_lines;
  // Both callbacks write to the vectors above by reference, so those have to outlive the reader.
  QuotationListReader reader(
      [&](const ListedPuzzle& puzzle, int number) { found.emplace_back(number, puzzle.quotation); },
      [&](const ListError& error) { error_lines.push_back(error.line); });
  const std::vector<std::string> lines = {
      "author: Ann", "", "quotation: one",  "", "quotation: two",
      "clue: bad",   "", "quotation: three"};
  for (std::size_t n = 0; n < lines.size(); ++n) {
    reader.read_line(static_cast<int>(n) + 1, lines[n]);
    // The first puzzle is handed on at the blank line that ends it, before the list ends.
    if (n == 3) {
      EXPECT_EQ(found.size(), 1u);
    }
  }
  reader.refuse_long_line(9);
  // The last block has no blank line to end it, so finish() has to be called once the lines run
  // out.
  reader.finish();
  // The second puzzle has an error and the third a line too long: both are numbered, neither is
  // handed on.
  EXPECT_EQ(found, (std::vector<std::pair<int, std::string>>{{1, "ONE"}}));
  EXPECT_EQ(error_lines, (std::vector<int>{6, 9}));
  // Refused puzzles are counted too, so the numbers handed on match the places in the list.
  EXPECT_EQ(reader.puzzle_count(), 3);
  EXPECT_EQ(reader.author(), "Ann");
}

}  // namespace
}  // namespace olvarine::formats
