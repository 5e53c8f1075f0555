/*
 * Checks how a fitted layout becomes a board: quotation cells in rows 1 to 4, the same letters
 * reordered within their column in rows 5 to 8, and the phrase's letters put where the spaces
 * would fall. The small builders at the top supply layouts directly, while expect_generated_board
 * goes through fit_quotation first, because the fills read the rows and counts it stores. The
 * reordering hangs on a start index drawn from a StartIndexGenerator, so the tests rely on a fresh
 * generator repeating its sequence.
 */
#include "layout/board_generation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <vector>

#include "files/source_record.h"
#include "layout/quotation_fitting.h"
#include "strings/string_operations.h"

namespace olvarine::layout {
namespace {

// For each table entry, the quotation row stacked into letter row 1, 2, 3 (and 4).
const std::vector<std::string> kThreeRowEntries = {"321", "213", "132", "312", "231", "123"};
const std::vector<std::string> kFourRowEntries = {"4321", "3214", "2143", "1432",
                                                  "4123", "3412", "2341", "1234"};

files::SourceRecord record_with_layout(const std::vector<std::string>& rows) {
  files::SourceRecord record;
  for (std::size_t r = 0; r < rows.size(); ++r) record.layout_rows[r] = rows[r];
  record.row_count = static_cast<std::int16_t>(rows.size());
  record.column_count = static_cast<std::int16_t>(rows.front().size());
  return record;
}

// Rows of a single repeated letter, "1111...", "2222...": a letter column then reads as the entry.
files::SourceRecord numbered_rows(int row_count, int column_count) {
  std::vector<std::string> rows;
  for (int r = 1; r <= row_count; ++r) rows.emplace_back(column_count, static_cast<char>('0' + r));
  return record_with_layout(rows);
}

std::string letter_column(const files::SourceRecord& record, int column) {
  std::string letters;
  // Letter rows begin at cell row 5 whatever the row count, so a three-row board reads rows 5 to
  // 7.
  for (int r = 1; r <= record.row_count; ++r)
    letters += static_cast<char>(record.cell(column, r + 4).key_letter);
  return letters;
}

// Passes only while fill_letter_rows draws one index per board with the table size as the count;
// an extra draw would put shadow out of step for the boards that follow.
void expect_cyclic_entries(int row_count, int column_count, const std::vector<std::string>& table) {
  StartIndexGenerator generator;
  StartIndexGenerator shadow;  // draws the same start indices alongside
  for (int board = 0; board < 20; ++board) {
    files::SourceRecord record = numbered_rows(row_count, column_count);
    ASSERT_TRUE(fill_letter_rows(record, generator));
    int start = shadow.next_start_index(static_cast<int>(table.size()));
    for (int c = 1; c <= column_count; ++c) {
      // Start and column both count from 1, hence the two subtractions. With six entries, start 5
      // and column 3 give (5 - 1 + 3 - 1) % 6 = 0, so the column wraps round to "321".
      std::size_t entry = static_cast<std::size_t>(start - 1 + c - 1) % table.size();
      EXPECT_EQ(letter_column(record, c), table[entry]) << "start " << start << ", column " << c;
    }
  }
}

TEST(BoardGenerationTest, ColumnsTakeConsecutiveEntriesCyclically) {
  expect_cyclic_entries(3, 13, kThreeRowEntries);
  expect_cyclic_entries(4, 17, kFourRowEntries);

  StartIndexGenerator generator;
  // Column 7 lies six entries after column 1, and column 9 lies eight after it, so the pairs must
  // match whatever the start index.
  files::SourceRecord three = numbered_rows(3, 7);
  files::SourceRecord four = numbered_rows(4, 9);
  ASSERT_TRUE(fill_letter_rows(three, generator));
  ASSERT_TRUE(fill_letter_rows(four, generator));
  EXPECT_EQ(letter_column(three, 7), letter_column(three, 1));
  EXPECT_EQ(letter_column(four, 9), letter_column(four, 1));
}

// Generates a fitted quotation with a phrase of lower-case letters, which the upper-case quotation
// cannot hold, so the phrase letters can be told apart in the letter rows.
void expect_generated_board(const std::string& line_1, const std::string& line_2,
                            const std::string& phrase) {
  SCOPED_TRACE(line_1);
  files::SourceRecord record;
  record.quotation_line_1 = line_1;
  record.quotation_line_2 = line_2;
  // The fit comes first because it stores the layout rows and counts that everything below reads.
  // A failed ASSERT leaves this helper only, and the calling test goes on.
  ASSERT_FALSE(fit_quotation(record).failed);
  const std::string phrase_letters = strings::remove_spaces(phrase);
  // One phrase letter per gap, so that the letters left over at the end can equal the whole
  // phrase.
  ASSERT_EQ(count_space_cells(record), static_cast<int>(phrase_letters.size()));
  record.phrase = phrase;
  StartIndexGenerator generator;
  ASSERT_TRUE(fill_quotation_cells(record));
  ASSERT_TRUE(fill_letter_rows(record, generator));

  EXPECT_EQ(record.phrase.str(), phrase_letters);
  std::string leftover;
  for (int c = 1; c <= record.column_count; ++c) {
    std::string quotation_letters;
    std::string column_letters;
    int gaps = 0;
    for (int r = 1; r <= record.row_count; ++r) {
      const files::BoardCell& quotation = record.cell(c, r);
      const files::BoardCell& letter = record.cell(c, r + 4);
      EXPECT_EQ(quotation.key_letter,
                static_cast<std::uint8_t>(record.layout_rows[r - 1].str()[c - 1]));
      // A gap shows its block at once, while a letter cell starts blank with its answer kept in
      // key_letter. The letter rows differ: they show what they hold from the start.
      EXPECT_EQ(quotation.shown_letter, quotation.key_letter == ' ' ? files::kGapBlock : ' ');
      EXPECT_EQ(letter.shown_letter, letter.key_letter);
      if (quotation.key_letter == ' ')
        ++gaps;
      else
        quotation_letters += static_cast<char>(quotation.key_letter);
      char held = static_cast<char>(letter.key_letter);
      if (std::islower(static_cast<unsigned char>(held)))
        leftover += held;
      else
        column_letters += held;
    }
    // Sorting drops the order within the column, which depends on the drawn start index, and
    // leaves a comparison of which letters are there and how often.
    std::sort(quotation_letters.begin(), quotation_letters.end());
    std::sort(column_letters.begin(), column_letters.end());
    EXPECT_EQ(column_letters, quotation_letters) << "column " << c;
    EXPECT_EQ(static_cast<int>(column_letters.size()) + gaps, record.row_count);
  }
  // Letters were gathered column by column from the left, and downwards within a column, so
  // equality also fixes the order in which the phrase fills the gaps.
  EXPECT_EQ(leftover, phrase_letters);
}

TEST(BoardGenerationTest, LetterColumnsHoldTheQuotationLettersAndThePhraseInReadingOrder) {
  // Column 2 of this layout is a gap in every row: all its letter rows take phrase letters.
  expect_generated_board("A B C D E F G H I J K L M N O P Q R S T U", "",
                         "abcdefghij klmnopqrst uvwxyzabcd");
  // Fits as four rows of 26 characters with 6, 7, 5 and 9 spaces, 27 in all, which is the number
  // of letters in the phrase.
  expect_generated_board("ONE SMALL STEP FOR A MAN. IS NOT QUITE THE SAME AS",
                         "GIANT LEAP THAT YOU NEVER FORGET IN A LIFETIME",
                         "the quick brown fox jumps over it");
}

TEST(BoardGenerationTest, ThirtyColumnsOfThreeRowsSpanScreenColumns11To69) {
  files::SourceRecord record = numbered_rows(3, 30);
  for (int c = 1; c <= 30; ++c) {
    for (int r = 1; r <= 8; ++r) {
      // Marks set beforehand tell a field that generation resets from one that it leaves alone.
      record.cell(c, r).highlight = 1;
      record.cell(c, r).source_row = 2;
    }
  }
  StartIndexGenerator generator;
  ASSERT_TRUE(fill_quotation_cells(record));
  ASSERT_TRUE(fill_letter_rows(record, generator));

  EXPECT_EQ(grid_left_column(30), 10);
  const std::array<int, 6> screen_rows = {5, 7, 9, 11, 13, 15};
  for (int c = 1; c <= 30; ++c) {
    for (int i = 0; i < 6; ++i) {
      // Skips row 4, which a three-row board does not use: i = 2 reads row 3 on screen row 9, and
      // i = 3 reads row 5 on screen row 11.
      const files::BoardCell& cell = record.cell(c, i < 3 ? i + 1 : i + 2);
      EXPECT_EQ(cell.screen_column, 9 + 2 * c);
      EXPECT_EQ(cell.screen_row, screen_rows[static_cast<std::size_t>(i)]);
      EXPECT_EQ(cell.highlight, 0);
      EXPECT_EQ(cell.source_row, 2);  // play state, never written by generation
    }
  }
  EXPECT_EQ(record.cell(1, 1).screen_column, 11);
  EXPECT_EQ(record.cell(30, 7).screen_column, 69);
  for (int c = 1; c <= 30; ++c) {  // rows 4 and 8 are not rows of a three-row board
    EXPECT_EQ(record.cell(c, 4).highlight, 1);
    EXPECT_EQ(record.cell(c, 8).highlight, 1);
  }
}

TEST(BoardGenerationTest, FourRowBoardUsesScreenRows4To10And12To18) {
  files::SourceRecord record = numbered_rows(4, 20);
  StartIndexGenerator generator;
  ASSERT_TRUE(fill_quotation_cells(record));
  ASSERT_TRUE(fill_letter_rows(record, generator));
  const std::array<int, 8> screen_rows = {4, 6, 8, 10, 12, 14, 16, 18};
  for (int c = 1; c <= 20; ++c) {
    for (int r = 1; r <= 8; ++r) {
      EXPECT_EQ(record.cell(c, r).screen_row, screen_rows[static_cast<std::size_t>(r - 1)]);
      EXPECT_EQ(record.cell(c, r).screen_column, 19 + 2 * c);  // x0 = 20
    }
  }
  EXPECT_EQ(record.cell(21, 1), files::BoardCell{});  // beyond the column count
}

TEST(BoardGenerationTest, PhraseIsStoredWithoutSpacesAndCentredOnRow13) {
  files::SourceRecord record = record_with_layout({"AB CD EF ", "GHI JK LM", "N O PQR S"});
  ASSERT_EQ(count_space_cells(record), 8);
  record.phrase = "TWO WORDS";
  record.phrase_cells[8].key_letter = 'X';
  StartIndexGenerator generator;
  ASSERT_TRUE(fill_letter_rows(record, generator));
  build_phrase_cells(record);

  EXPECT_EQ(record.phrase.str(), "TWOWORDS");
  EXPECT_EQ(record.phrase_length, 8);
  for (int i = 1; i <= 8; ++i) {
    const files::BoardCell& cell = record.phrase_cells[static_cast<std::size_t>(i - 1)];
    // Letters stand two columns apart, from 32 for i = 1 to 46 for i = 8.
    EXPECT_EQ(cell.screen_column, 38 - 8 + 2 * i);
    EXPECT_EQ(cell.screen_row, 13);
    EXPECT_EQ(cell.key_letter, static_cast<std::uint8_t>("TWOWORDS"[i - 1]));
    EXPECT_EQ(cell.shown_letter, ' ');
  }
  EXPECT_EQ(record.phrase_cells[8].key_letter, 'X');  // cells past the phrase keep what they held
}

TEST(BoardGenerationTest, APhraseShorterThanTheGapsLeavesTheLastGapsBlank) {
  // Column 2 is blank in all three rows, so its letter rows are all gaps whichever table entry the
  // column gets, and the result does not depend on the draw.
  files::SourceRecord record = record_with_layout({"A B", "C D", "E F"});
  record.phrase = "xy";
  StartIndexGenerator generator;
  ASSERT_TRUE(fill_letter_rows(record, generator));
  std::string gaps;
  for (int r = 5; r <= 7; ++r) gaps += static_cast<char>(record.cell(2, r).key_letter);
  EXPECT_EQ(gaps, "xy ");
  EXPECT_EQ(record.cell(2, 7).shown_letter, ' ');
}

TEST(BoardGenerationTest, RefusesARecordWhoseShapeDoesNotFitTheBoard) {
  struct Shape {
    int rows;
    int columns;
  };
  for (Shape shape :
       {Shape{5, 10}, Shape{2, 10}, Shape{0, 0}, Shape{3, 39}, Shape{4, -1}, Shape{3, 32767}}) {
    SCOPED_TRACE(std::to_string(shape.rows) + " rows, " + std::to_string(shape.columns));
    files::SourceRecord record = numbered_rows(3, 10);
    record.phrase = "A B";
    record.row_count = static_cast<std::int16_t>(shape.rows);
    record.column_count = static_cast<std::int16_t>(shape.columns);
    const files::SourceRecord before = record;
    StartIndexGenerator generator;
    EXPECT_FALSE(fill_quotation_cells(record));
    EXPECT_FALSE(fill_letter_rows(record, generator));
    EXPECT_EQ(record, before);
    // A refused record must not use up a draw, or the boards after it would get different start
    // indices.
    EXPECT_EQ(generator, StartIndexGenerator{});
  }
}

TEST(BoardGenerationTest, ALayoutRowShorterThanTheBoardReadsAsSpaces) {
  files::SourceRecord record = record_with_layout({"ABCDE", "FGHIJ", "KLMNO"});
  // The column count stays 5, so columns 3 to 5 of row 2 have no character behind them; column 3
  // is the one checked.
  record.layout_rows[1] = "FG";
  ASSERT_TRUE(fill_quotation_cells(record));
  EXPECT_EQ(record.cell(3, 2).key_letter, ' ');
  EXPECT_EQ(record.cell(3, 2).shown_letter, files::kGapBlock);
}

TEST(StartIndexGeneratorTest, EveryRunDrawsTheSameIndicesAndReachesEachOne) {
  StartIndexGenerator first;
  StartIndexGenerator second;
  std::array<int, 9> seen{};
  for (int draw = 0; draw < 200; ++draw) {
    // Alternating counts mix three-row and four-row draws in one sequence. Indices 7 and 8 can
    // come only from the hundred draws with count 8.
    int count = draw % 2 == 0 ? 6 : 8;
    int index = first.next_start_index(count);
    ASSERT_EQ(second.next_start_index(count), index);
    ASSERT_GE(index, 1);
    ASSERT_LE(index, count);
    ++seen[static_cast<std::size_t>(index)];
  }
  for (int index = 1; index <= 8; ++index)
    EXPECT_GT(seen[static_cast<std::size_t>(index)], 0) << index;
}

}  // namespace
}  // namespace olvarine::layout
