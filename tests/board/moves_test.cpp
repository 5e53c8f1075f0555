#include "board/moves.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "board/board_text.h"
#include "files/play_record.h"

namespace olvarine::board {

void PrintTo(const Player& player, std::ostream* out) { *out << testing::describe_player(player); }
void PrintTo(const Redraw& redraw, std::ostream* out) {
  const char* parts[] = {"cell", "column", "whole board"};
  *out << parts[static_cast<int>(redraw.part)] << " (" << redraw.column << ", " << redraw.row
       << ")";
}

namespace {

using testing::cat_at;
using testing::describe_board;
using testing::highlighted_cells;
using testing::Position;

// The cat board (see board_text.h) at its start position.
const Position kStartBoard = {" #   |.....|IYMOT", "  #  |.....|ASSAN", " #   |.....|AECAT"};
// Y taken from column 2, letter row 1.
const Position kYTaken = {" #   |.....|I MOT", "  #  |.....|ASSAN", " #   |.....|AECAT"};
// M taken from column 3, letter row 1.
const Position kMTaken = {" #   |.....|IY OT", "  #  |.....|ASSAN", " #   |.....|AECAT"};
// S taken from column 3, letter row 2.
const Position kSTaken = {" #   |.....|IYMOT", "  #  |.....|AS AN", " #   |.....|AECAT"};
// C taken from column 3, letter row 3.
const Position kCTaken = {" #   |.....|IYMOT", "  #  |.....|ASSAN", " #   |.....|AE AT"};
// S from letter row 2 placed in column 3 of quotation row 1, where C belongs.
const Position kSPlaced = {" #S  |..6..|IYMOT", "  #  |.....|AS AN", " #   |.....|AECAT"};
// C from letter row 3 placed in column 3 of quotation row 1, where it belongs.
const Position kCPlaced = {" #C  |..7..|IYMOT", "  #  |.....|ASSAN", " #   |.....|AE AT"};
// S placed where C belongs, and C in the hand.
const Position kSPlacedCTaken = {" #S  |..6..|IYMOT", "  #  |.....|AS AN", " #   |.....|AE AT"};
// Every cell filled but the first; its A is in the hand (taken from letter row 3).
const Position kStuck = {" #CAT|..765| Y   ", "IS#ON|56.56|  S  ", "A#MAT|6.577| E   "};
// S in the first row with no source row, as a damaged record may have it.
const Position kSNoSlot = {" #S  |.....|IYMOT", "  #  |.....|AS AN", " #   |.....|AECAT"};
// The start position after one cheat: the A from letter row 2 in column 1 of quotation row 1.
const Position kCheated = {"A#   |6....|IYMOT", "  #  |.....| SSAN", " #   |.....|AECAT"};
// Column 1 shows no A: one is in the hand, the other placed in quotation row 3.
const Position kAInHand = {" #   |.....|IYMOT", "  #  |.....| SSAN", "A#   |7....| ECAT"};
const Position kAInHandCheated = {" #C  |..7..|IYMOT", "  #  |.....| SSAN", "A#   |7....| E AT"};
// The start position again, the source rows of kStuck still there.
const Position kStuckReset = {" #   |..765|IYMOT", "  #  |56.56|ASSAN", " #   |6.577|AECAT"};
// The quotation complete: the letters left spell YES.
const Position kComplete = {"A#CAT|7.765| Y   ", "IS#ON|56.56|  S  ", "A#MAT|6.577| E   "};

enum class Move { kUp, kDown, kLeft, kRight, kSpace, kReturnToSlot, kCheat, kReset, kEndAutoMode };

Change make(Move move, files::PlayRecord& record, Player& player) {
  switch (move) {
    case Move::kUp: return move_cursor(record, player, Direction::kUp);
    case Move::kDown: return move_cursor(record, player, Direction::kDown);
    case Move::kLeft: return move_cursor(record, player, Direction::kLeft);
    case Move::kRight: return move_cursor(record, player, Direction::kRight);
    case Move::kSpace: return pick_up_or_put_down(record, player);
    case Move::kReturnToSlot: return return_to_slot(record, player);
    case Move::kCheat: return cheat(record);
    case Move::kReset: return reset(record, player);
    case Move::kEndAutoMode: return end_auto_mode(record, player);
  }
  return {};
}

Change columns(std::vector<int> numbers, bool refused = false) {
  Change change{{}, refused};
  for (int column : numbers) change.redraws.push_back(column_redraw(column));
  return change;
}

// A board and the player before and after one move. The cursor cell is the only one highlighted,
// before the move and after it.
struct MoveCase {
  const char* name;
  Position board;
  Player player;
  Move move;
  Position expected_board;
  Player expected_player;
  Change expected_change;
};

// Each row: its name; the board, the player and the move; the board, the player and the change
// expected.
// clang-format off
const MoveCase kMoveCases[] = {
    {"up from the top letter row of three goes to quotation row 3",
     kStartBoard, {1, 5}, Move::kUp,
     kStartBoard, {1, 3}, {{cell_redraw(1, 5), cell_redraw(1, 3)}}},
    {"down from quotation row 3 of three goes to letter row 1",
     kStartBoard, {1, 3}, Move::kDown,
     kStartBoard, {1, 5}, {{cell_redraw(1, 3), cell_redraw(1, 5)}}},
    {"down from the last row wraps to row 1",
     kStartBoard, {1, 7}, Move::kDown,
     kStartBoard, {1, 1}, {{cell_redraw(1, 7), cell_redraw(1, 1)}}},
    {"up from row 1 wraps to the last row",
     kStartBoard, {1, 1}, Move::kUp,
     kStartBoard, {1, 7}, {{cell_redraw(1, 1), cell_redraw(1, 7)}}},
    {"left from column 1 wraps to the last column",
     kStartBoard, {1, 5}, Move::kLeft,
     kStartBoard, {5, 5}, {{cell_redraw(1, 5), cell_redraw(5, 5)}}},
    {"right from the last column wraps to column 1",
     kStartBoard, {5, 6}, Move::kRight,
     kStartBoard, {1, 6}, {{cell_redraw(5, 6), cell_redraw(1, 6)}}},
    {"up keeps the hand",
     kYTaken, {2, 5, 'Y', 5}, Move::kUp,
     kYTaken, {2, 3, 'Y', 5}, {{cell_redraw(2, 5), cell_redraw(2, 3)}}},
    {"right returns the hand letter to its slot first",
     kYTaken, {2, 2, 'Y', 5}, Move::kRight,
     kStartBoard, {3, 2}, {{cell_redraw(2, 2), column_redraw(2), cell_redraw(3, 2)}}},
    {"space on a letter takes it into the hand",
     kStartBoard, {3, 5}, Move::kSpace,
     kMTaken, {3, 5, 'M', 5}, columns({3})},
    {"space on an empty slot keeps the hand",
     kMTaken, {3, 5, 'M', 5}, Move::kSpace,
     kMTaken, {3, 5, 'M', 5}, columns({3})},
    {"space on a letter while holding one swaps them",
     kMTaken, {3, 6, 'M', 5}, Move::kSpace,
     kSTaken, {3, 6, 'S', 6}, columns({3})},
    {"space on a blank puts the hand letter there",
     kCTaken, {3, 1, 'C', 7}, Move::kSpace,
     kCPlaced, {3, 1}, columns({3})},
    {"space on a placed letter with an empty hand sends it back",
     kSPlaced, {3, 1}, Move::kSpace,
     kStartBoard, {3, 1}, columns({3})},
    {"space on a placed letter while holding one swaps them",
     kSPlacedCTaken, {3, 1, 'C', 7}, Move::kSpace,
     kCPlaced, {3, 1}, columns({3})},
    {"a gap takes no letter",
     kYTaken, {2, 1, 'Y', 5}, Move::kSpace,
     kYTaken, {2, 1, 'Y', 5}, columns({2})},
    {"space on a blank with an empty hand does nothing",
     kStartBoard, {1, 1}, Move::kSpace,
     kStartBoard, {1, 1}, columns({1})},
    {"practice mode refuses a wrong letter, which stays in the hand",
     kSTaken, {3, 1, 'S', 6, true}, Move::kSpace,
     kSTaken, {3, 1, 'S', 6, true}, columns({3}, true)},
    {"practice mode lets the right letter in",
     kCTaken, {3, 1, 'C', 7, true}, Move::kSpace,
     kCPlaced, {3, 1, ' ', 0, true}, columns({3})},
    {"practice mode keeps a right letter in",
     kCPlaced, {3, 1, ' ', 0, true}, Move::kSpace,
     kCPlaced, {3, 1, ' ', 0, true}, columns({3}, true)},
    {"practice mode lets a wrong letter out",
     kSPlaced, {3, 1, ' ', 0, true}, Move::kSpace,
     kStartBoard, {3, 1, ' ', 0, true}, columns({3})},
    {"a placed letter whose slot is not known stays",
     kSNoSlot, {3, 1}, Move::kSpace,
     kSNoSlot, {3, 1}, columns({3})},
    {"return to slot empties the hand",
     kMTaken, {3, 2, 'M', 5}, Move::kReturnToSlot,
     kStartBoard, {3, 2}, columns({3})},
    {"cheat fills the first blank from the upper of two slots",
     kStartBoard, {4, 6}, Move::kCheat,
     kCheated, {4, 6}, columns({1})},
    {"cheat passes a blank whose letter its column no longer shows",
     kAInHand, {1, 6, 'A', 6}, Move::kCheat,
     kAInHandCheated, {1, 6, 'A', 6}, columns({3})},
    {"cheat with blanks left but no letter to take is refused",
     kStuck, {1, 7, 'A', 7}, Move::kCheat,
     kStuck, {1, 7, 'A', 7}, columns({}, true)},
    {"cheat with no blank left does nothing",
     kComplete, {1, 5}, Move::kCheat,
     kComplete, {1, 5}, columns({})},
    {"reset brings back the start position (source rows kept) and the first letter row",
     kStuck, {1, 7, 'A', 7, true}, Move::kReset,
     kStuckReset, {1, 5}, {{whole_board_redraw(), column_redraw(1)}}},
    {"after Auto mode the hand is empty and the cursor on the first letter",
     kComplete, {4, 2, 'A', 7}, Move::kEndAutoMode,
     kComplete, {1, 5}, columns({1})},
};
// clang-format on

TEST(MovesTest, EachMoveChangesTheBoardAndTheHandAndSaysWhatToRedraw) {
  for (const MoveCase& c : kMoveCases) {
    SCOPED_TRACE(c.name);
    files::PlayRecord record = cat_at(c.board, {{c.player.cursor_column, c.player.cursor_row}});
    Player player = c.player;
    const Change change = make(c.move, record, player);
    EXPECT_EQ(describe_board(record), describe_board(cat_at(c.expected_board)));
    const Player& expected = c.expected_player;
    EXPECT_EQ(highlighted_cells(record),
              (testing::Cells{{expected.cursor_column, expected.cursor_row}}));
    EXPECT_EQ(player, c.expected_player);
    EXPECT_EQ(change.redraws, c.expected_change.redraws);
    EXPECT_EQ(change.refused, c.expected_change.refused);
  }
}

TEST(MovesTest, StartOfPlayLeavesOnlyTheFirstLetterHighlighted) {
  files::PlayRecord record = cat_at(kSPlaced, {{3, 1}, {2, 6}});
  Player player{3, 1, 'C', 7, true};
  const Change change = start_play(record, player);
  EXPECT_EQ(describe_board(record), describe_board(cat_at(kSPlaced)));
  EXPECT_EQ(highlighted_cells(record), (testing::Cells{{1, 5}}));
  EXPECT_EQ(player, (Player{1, 5}));
  EXPECT_EQ(change.redraws, (std::vector<Redraw>{whole_board_redraw(), cell_redraw(1, 5)}));
}

TEST(MovesTest, TheSavedPositionHasTheHandLetterBackAndPlayKeepsIt) {
  const files::PlayRecord record = cat_at(kMTaken);
  const Player player{3, 2, 'M', 5};
  EXPECT_EQ(describe_board(position_to_save(record, player)), describe_board(cat_at(kStartBoard)));
  EXPECT_EQ(describe_board(position_to_save(record, Player{3, 2})),
            describe_board(cat_at(kMTaken)));
}

}  // namespace
}  // namespace olvarine::board
