#include "sheets/sheet.h"

#include <gtest/gtest.h>

#include "sheet_fixtures.h"

namespace olvarine::sheets {
namespace {

// One column: "A" over two gaps, its letter rows A, B, A.
files::PlayRecord one_column() {
  return play::testing::make_board({"A", " ", " "}, {"A", "B", "A"});
}

// As Auto mode does, a letter that stands twice in a column is taken from the upper slot.
TEST(Sheet, TheSolutionTakesEachLetterFromTheUpperSlotThatShowsIt) {
  Sheet sheet = make_sheet(one_column(), SheetKind::kSolution);
  EXPECT_EQ(sheet.board.cell(1, 1).shown_letter, 'A');
  EXPECT_EQ(sheet.board.cell(1, 1).source_row, 5);
  EXPECT_EQ(sheet.board.cell(1, 5).shown_letter, ' ');
  EXPECT_EQ(sheet.board.cell(1, 7).shown_letter, 'A');
  EXPECT_EQ(sheet.phrase_row, "BA");
}

TEST(Sheet, ThePuzzleHasOneBlankPerGapAndNothingPlaced) {
  files::PlayRecord saved = one_column();
  saved.cell(1, 1).shown_letter = 'A';
  saved.cell(1, 1).source_row = 7;
  saved.cell(1, 7).shown_letter = ' ';
  Sheet sheet = make_sheet(saved, SheetKind::kPuzzle);
  EXPECT_EQ(sheet.board.board, one_column().board);
  EXPECT_EQ(sheet.phrase_row, "  ");
}

}  // namespace
}  // namespace olvarine::sheets
