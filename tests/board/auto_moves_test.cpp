/*
 * Checks how Auto mode fills the quotation: rows are split into words, the words are put in order,
 * and a word becomes timed steps that change the board one at a time. The last test covers the
 * clearing of the board before that. Boards go in through cat_at and come out through
 * describe_board, so one comparison covers shown letters, source rows and letter rows; highlights
 * are compared apart. A word is written as length, column, row, counted from 1.
 */
#include "board/auto_moves.h"

#include <gtest/gtest.h>

#include <vector>

#include "board/board_text.h"
#include "files/play_record.h"
#include "play/play_board_fixture.h"

namespace olvarine::board {
namespace {

using testing::cat_at;
using testing::Cells;
using testing::describe_board;
using testing::highlighted_cells;

const testing::Position kStart = {" #   |.....|IYMOT", "  #  |.....|ASSAN", " #   |.....|AECAT"};

TEST(WordListTest, EveryRowIsSplitAtEveryBlank) {
  files::PlayRecord record =
      play::testing::make_board({" AB  C", "ABCDEF", "AB CD "}, {"ABCDEF", "ABCDEF", "ABCDEF"});
  // In " AB  C" the pieces start at columns 1, 2, 5 and 6 with lengths 0, 2, 0 and 1. The trailing
  // blank of "AB CD " gives an empty piece at column 7, one past the row.
  EXPECT_EQ(
      build_word_list(record),
      (std::vector<WordEntry>{
          {0, 1, 1}, {2, 2, 1}, {0, 5, 1}, {1, 6, 1}, {6, 1, 2}, {2, 1, 3}, {2, 4, 3}, {0, 7, 3}}));
}

TEST(AutoModeOrderTest, ShortestWordsFirstEachLengthInListOrderEmptyPiecesNever) {
  const std::vector<WordEntry> words = {{0, 1, 1}, {5, 2, 1}, {2, 8, 1}, {4, 1, 2},
                                        {1, 6, 2}, {7, 1, 3}, {2, 9, 3}, {3, 1, 4}};
  EXPECT_EQ(auto_mode_order(words),
            (std::vector<WordEntry>{
                {1, 6, 2}, {2, 8, 1}, {2, 9, 3}, {3, 1, 4}, {4, 1, 2}, {5, 2, 1}, {7, 1, 3}}));
}

// "CAT" on the top row of the cat board: each letter lights up with the slot it will come from
// (the upper A of column 4), then the letters move up and every light goes out.
TEST(FillWordTest, ShowsEachLetterAndItsSlotThenPlacesThemAll) {
  files::PlayRecord record = cat_at(kStart);
  const std::vector<AutoStep> steps = fill_word({3, 3, 1});
  std::vector<std::uint16_t> pauses;
  std::vector<Redraw> redraws;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Change change = take_auto_step(record, steps[i]);
    EXPECT_FALSE(change.refused);
    redraws.insert(redraws.end(), change.redraws.begin(), change.redraws.end());
    pauses.push_back(steps[i].pause);
    if (i == 2) {
      EXPECT_EQ(highlighted_cells(record), (Cells{{3, 1}, {3, 7}, {4, 1}, {4, 6}, {5, 1}, {5, 5}}));
      EXPECT_EQ(describe_board(record), kStart);
    }
  }
  // Eight steps yield six redraws, so some steps only hold the picture for their pause.
  EXPECT_EQ(pauses, (std::vector<std::uint16_t>{1000, 1000, 1000, 500, 200, 200, 200, 500}));
  const Redraw c3 = column_redraw(3), c4 = column_redraw(4), c5 = column_redraw(5);
  EXPECT_EQ(redraws, (std::vector<Redraw>{c3, c4, c5, c3, c4, c5}));
  EXPECT_EQ(describe_board(record),
            (testing::Position{" #CAT|..765|IYMO ", "  #  |.....|ASS N", " #   |.....|AE AT"}));
  EXPECT_TRUE(highlighted_cells(record).empty());
}

// A cell whose letter its column no longer shows stays blank and dark: no letter is doubled.
TEST(FillWordTest, ACellWithoutItsLetterInTheColumnStaysBlank) {
  const testing::Position m_in_hand = {" #   |.....|IY OT", "  #  |.....|ASSAN",
                                       " #   |.....|AECAT"};
  files::PlayRecord record = cat_at(m_in_hand);
  // The M of MAT is not in column 3, so only the quotation cell lights up and no slot does; the
  // column is redrawn all the same.
  EXPECT_EQ(show_letter(record, 3, 3).redraws, (std::vector<Redraw>{column_redraw(3)}));
  EXPECT_EQ(highlighted_cells(record), (Cells{{3, 3}}));
  place_letter(record, 3, 3);
  EXPECT_EQ(describe_board(record), m_in_hand);
  EXPECT_TRUE(highlighted_cells(record).empty());
}

TEST(StartAutoModeTest, UndoesThePlayersLettersAndEveryHighlight) {
  files::PlayRecord record =
      cat_at({" #C  |..7..|IYMOT", "  #  |.....|ASSAN", " #   |.....|AE AT"}, {{3, 1}, {1, 6}});
  const Change change = start_auto_mode(record);
  // The C is back in letter row 3, but its old cell keeps source row 7: only the shown letters are
  // restored.
  EXPECT_EQ(describe_board(record),
            (testing::Position{" #   |..7..|IYMOT", "  #  |.....|ASSAN", " #   |.....|AECAT"}));
  EXPECT_TRUE(highlighted_cells(record).empty());
  EXPECT_EQ(change.redraws, (std::vector<Redraw>{whole_board_redraw()}));
}

}  // namespace
}  // namespace olvarine::board
