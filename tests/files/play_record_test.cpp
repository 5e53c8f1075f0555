/*
 * Checks the operations on a play record in memory: clearing highlights, restoring the start
 * position, building it from a source record and deciding whether it can be played. Most tests
 * start from the same sample of five columns and three rows, change some cells or counts, and
 * compare the result with an expected record. A recurring rule is which cells count as used,
 * because cells outside the record's own counts must be neither changed nor judged.
 */
#include "files/play_record.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "files/play_record_check.h"
#include "files/record_conversion.h"
#include "puzzle_fixtures.h"

namespace olvarine::files {
namespace {

using testing::sample_source_record;

PlayRecord sample_play_record() { return play_record_of(sample_source_record(1)); }

// Quotation rows start at 1 and letter rows at 5, whatever the row count. With three rows, 1 to 3
// and 5 to 7 are used and rows 4 and 8 are not; with four, all eight are.
bool is_used(int column, int row, int columns, int rows) {
  return column <= columns && (row <= rows || (row >= 5 && row <= rows + 4));
}

TEST(ClearHighlightFlags, ClearsEveryUsedCellAndNoOther) {
  for (int rows : {3, 4}) {
    PlayRecord record = sample_play_record();
    record.row_count = static_cast<std::int16_t>(rows);
    for (int c = 1; c <= kBoardColumns; ++c) {
      // Every cell of the board is set, also beyond the five used columns, so that clearing too
      // much shows as clearly as clearing too little.
      for (int r = 1; r <= kBoardRows; ++r) record.cell(c, r).highlight = 1;
    }
    clear_highlight_flags(record);
    for (int c = 1; c <= kBoardColumns; ++c) {
      for (int r = 1; r <= kBoardRows; ++r) {
        EXPECT_EQ(record.cell(c, r).highlight, is_used(c, r, 5, rows) ? 0 : 1)
            << "rows " << rows << " cell " << c << "," << r;
      }
    }
  }
}

TEST(ClearHighlightFlags, StaysOnTheBoardWhateverTheCounts) {
  // The counts are 16-bit values from a file and may be anything. Those below 1 must select no
  // cell, and those too large must be cut to the board: 39 x 4 and 38 x 9 both still clear the
  // last cell, (38, 8).
  const std::vector<std::pair<int, int>> counts = {
      {-1, 3}, {0, 3}, {38, 4}, {39, 4}, {SHRT_MAX, SHRT_MAX}, {SHRT_MIN, SHRT_MIN}, {5, -1},
      {5, 0},  {5, 5}, {5, 8},  {38, 9}};
  for (auto [columns, rows] : counts) {
    PlayRecord record;
    record.column_count = static_cast<std::int16_t>(columns);
    record.row_count = static_cast<std::int16_t>(rows);
    record.cell(1, 1).highlight = 1;
    record.cell(38, 8).highlight = 1;
    EXPECT_NO_THROW(clear_highlight_flags(record)) << columns << " x " << rows;
    EXPECT_NO_THROW(restore_start_position(record)) << columns << " x " << rows;
    bool any_used = columns >= 1 && rows >= 1;
    EXPECT_EQ(record.cell(1, 1).highlight, any_used ? 0 : 1) << columns << " x " << rows;
    // Cell (38, 8) is the fourth letter row of the last column, so it is used only from 38 columns
    // and 4 rows upwards; 5 x 8 leaves it set.
    EXPECT_EQ(record.cell(38, 8).highlight, columns >= 38 && rows >= 4 ? 0 : 1)
        << columns << " x " << rows;
  }
}

TEST(RestoreStartPosition, EmptiesTheQuotationAndRefillsTheLetterRows) {
  PlayRecord start = sample_play_record();
  PlayRecord record = start;
  // The player moved letters of column 1 and 3 up; cell (4, 1) is a gap.
  record.cell(1, 1).shown_letter = record.cell(1, 6).key_letter;
  // The restore leaves source_row alone, which is why the expected record below repeats the 6 and
  // the 5.
  record.cell(1, 1).source_row = 6;
  record.cell(1, 6).shown_letter = ' ';
  record.cell(3, 2).shown_letter = record.cell(3, 5).key_letter;
  record.cell(3, 2).source_row = 5;
  record.cell(3, 5).shown_letter = ' ';
  record.cell(4, 1).shown_letter = ' ';  // a damaged gap
  record.cell(6, 1).shown_letter = 'X';  // outside the board: left alone
  restore_start_position(record);

  // The two moved letters return to their slots and the quotation cells go blank again, so apart
  // from source_row and the cell outside the board the record equals the start.
  PlayRecord expected = start;
  expected.cell(1, 1).source_row = 6;
  expected.cell(3, 2).source_row = 5;
  expected.cell(6, 1).shown_letter = 'X';
  EXPECT_EQ(record, expected);
  EXPECT_EQ(record.cell(4, 1).shown_letter, kGapBlock);
}

TEST(PlayRecordOver, CopiesTheFieldsAndKeepsTheRest) {
  SourceRecord source = sample_source_record(3);
  source.description = "Short";
  source.completion_line = "end.";
  PlayRecord play;
  play.description = "A much longer old description";
  play.completion_line = "an old completion line";
  play.reserved = 0x1234;
  // The old record is passed in as well, because what the source does not supply, such as reserved
  // and the bytes behind shorter strings, is taken from it.
  play = play_record_over(source, play);

  EXPECT_EQ(play.column_count, 5);
  EXPECT_EQ(play.row_count, 3);
  EXPECT_EQ(play.description.str(), "Short");
  EXPECT_EQ(play.completion_line.str(), "end.");
  EXPECT_EQ(play.reserved, 0x1234);
  EXPECT_EQ(play.board, source.board);
  EXPECT_EQ(play.phrase_cells, source.phrase_cells);
  PlayRecordBytes bytes = encode_play_record(play);
  // Five new characters replace "A muc" and the other 24 of the old 29 stay, which gives "Short"
  // followed by "h longer old description". The text starts at 5, after its length byte at 4.
  EXPECT_EQ(std::string(bytes.begin() + 5, bytes.begin() + 5 + 29),
            "Shorth longer old description");
  EXPECT_EQ(std::string(bytes.begin() + 2184, bytes.begin() + 2184 + 22), "end.ld completion line");
}

TEST(PlayRecordOf, TheHeaderGivesTheAuthorsNameAndZeroCounts) {
  const PlayRecord play = play_record_of(testing::source_header("Ann Author"));
  EXPECT_EQ(play.column_count, 0);
  EXPECT_EQ(play.row_count, 0);
  EXPECT_EQ(play.description.str(), "Ann Author");
  // Comparing with a default record that has only the description set proves that no other field
  // was filled in.
  EXPECT_EQ(play, [] {
    PlayRecord expected;
    expected.description = "Ann Author";
    return expected;
  }());
}

TEST(IsPlayable, RefusesEveryKindOfDamage) {
  struct Case {
    const char* name;
    // Changes one fresh sample in place; playable is the answer expected afterwards.
    std::function<void(PlayRecord&)> damage;
    bool playable;
  };
  // The pairs around each limit fix the accepted ranges: 1 to 38 columns, 3 or 4 rows, screen
  // columns 1 to 80 and screen rows 1 to 25. A source row must name a used letter row, so with
  // three rows 7 passes while 4 and 8 do not. Positions are judged in used cells only.
  const std::vector<Case> cases = {
      {"as generated", [](PlayRecord&) {}, true},
      {"four rows",
       [](PlayRecord& r) {
         // Rows 4 and 8 now become used, and the sample never filled them, so they are given
         // copies of valid cells.
         r.row_count = 4;
         for (int c = 1; c <= 5; ++c) {
           r.cell(c, 4) = r.cell(c, 3);
           r.cell(c, 8) = r.cell(c, 7);
         }
       },
       true},
      {"38 columns",
       [](PlayRecord& r) {
         // Columns 6 to 38 copy column 1 and so share its screen positions; overlapping cells do
         // not make a record unplayable.
         r.column_count = 38;
         for (int c = 6; c <= 38; ++c) {
           for (int row : {1, 2, 3, 5, 6, 7}) r.cell(c, row) = r.cell(1, row);
         }
       },
       true},
      {"placed letter", [](PlayRecord& r) { r.cell(2, 1).source_row = 7; }, true},
      {"unused cell off screen", [](PlayRecord& r) { r.cell(6, 1).screen_column = 200; }, true},
      {"row 4 unused with three rows", [](PlayRecord& r) { r.cell(1, 4).screen_row = 0; }, true},
      {"no columns", [](PlayRecord& r) { r.column_count = 0; }, false},
      {"negative columns", [](PlayRecord& r) { r.column_count = -3; }, false},
      {"39 columns", [](PlayRecord& r) { r.column_count = 39; }, false},
      {"two rows", [](PlayRecord& r) { r.row_count = 2; }, false},
      {"five rows", [](PlayRecord& r) { r.row_count = 5; }, false},
      {"column 0", [](PlayRecord& r) { r.cell(3, 2).screen_column = 0; }, false},
      {"column 81", [](PlayRecord& r) { r.cell(3, 2).screen_column = 81; }, false},
      {"row 0", [](PlayRecord& r) { r.cell(5, 7).screen_row = 0; }, false},
      {"row 26", [](PlayRecord& r) { r.cell(5, 5).screen_row = 26; }, false},
      {"source row 4", [](PlayRecord& r) { r.cell(1, 1).source_row = 4; }, false},
      {"source row 8 with three rows", [](PlayRecord& r) { r.cell(1, 1).source_row = 8; }, false},
      {"source row huge", [](PlayRecord& r) { r.cell(1, 3).source_row = 0xFFFF; }, false},
      {"description too long", [](PlayRecord& r) { r.description.bytes()[0] = 51; }, false},
      {"completion line too long", [](PlayRecord& r) { r.completion_line.bytes()[0] = 255; },
       false},
  };
  for (const Case& test : cases) {
    PlayRecord record = sample_play_record();
    test.damage(record);
    EXPECT_EQ(is_playable(record), test.playable) << test.name;
  }
}

}  // namespace
}  // namespace olvarine::files
