// The board's moves: what the player's keys do to the play record and the player's hand, as plain
// functions. A move changes the record and the player and returns what it changed, for the screen
// to draw again; it never draws, beeps or waits itself, so the moves can be tried on a record
// alone.
#pragma once

#include <cstdint>
#include <vector>

#include "files/play_record.h"

namespace olvarine::board {

inline constexpr std::uint8_t kEmptyHand = ' ';

// The player's side of a board in play: where the cursor stands, what the hand carries and the
// letter row it came from (the hand belongs to the cursor's column: a letter only ever travels up
// and down its own column), and whether practice mode refuses wrong letters.
struct Player {
  int cursor_column = 1;
  int cursor_row = files::kFirstLetterRow;  // board row: 1..R or 5..R+4
  std::uint8_t hand_letter = kEmptyHand;
  int hand_row = 0;  // the letter row the hand letter came from, 0 when the hand is empty
  bool practice = false;

  bool holding() const { return hand_row != 0; }
  bool operator==(const Player&) const = default;
};

// One part of the board to draw again, from the record as the move left it.
struct Redraw {
  enum class Part { kCell, kColumn, kWholeBoard };
  Part part = Part::kCell;
  int column = 0;
  int row = 0;  // for a cell
  bool operator==(const Redraw&) const = default;
};
Redraw cell_redraw(int column, int row);
Redraw column_redraw(int column);
Redraw whole_board_redraw();

// What a move changed: the parts to draw again, in order. A refused move (practice mode keeping a
// letter out, a cheat with no letter to take) tells the player with a beep.
struct Change {
  std::vector<Redraw> redraws;
  bool refused = false;
  bool operator==(const Change&) const = default;
};

enum class Direction { kUp, kDown, kLeft, kRight };

// The start of play: the hand empty, practice mode off, no cell highlighted but the cursor's on
// column 1, row 5. The whole board is drawn, then the cursor cell.
Change start_play(files::PlayRecord& record, Player& player);

// The cursor one step in the direction, wrapping at the board's edges and never onto row 4 of a
// three-row board. Up and down keep the hand; left and right first return its letter to its slot.
Change move_cursor(files::PlayRecord& record, Player& player, Direction direction);

// The hand letter back in the slot of the cursor's column it came from; the hand is empty after.
Change return_to_slot(files::PlayRecord& record, Player& player);

// On a letter row: the hand takes the letter under the cursor (first returning the letter it held,
// if any); an empty slot changes nothing.
Change pick_up(files::PlayRecord& record, Player& player);
// On a quotation row: the hand letter goes into the cell under the cursor, and a letter placed
// there before goes back to its slot (with an empty hand, that is all). In practice mode a wrong
// letter is refused and a right one stays. A gap takes no letter.
Change put_down(files::PlayRecord& record, Player& player);
// Space, Enter and the left button: pick up on a letter row, put down on a quotation row.
Change pick_up_or_put_down(files::PlayRecord& record, Player& player);

// The quotation cell (column, row) takes its key letter from the first slot of its column, from
// the top, that shows it; that slot shows a blank and is the cell's source row. Returns the slot's
// row, or 0 when no slot shows the letter (then nothing changes). Cheat and Auto mode both fill
// cells this way.
int take_key_letter(files::PlayRecord& record, int column, int row);

// Fills the first blank quotation cell, in reading order, whose letter its column still shows in
// a letter row; the hand and the cursor are not looked at. A letter in the hand or in a wrong cell
// is never taken, so every letter keeps exactly one place; when blanks are left but none can be
// filled, the cheat is refused.
Change cheat(files::PlayRecord& record);

// The start position again (every letter in its slot), the hand empty, practice mode off, the
// cursor on column 1, row 5.
Change reset(files::PlayRecord& record, Player& player);

// Before Auto mode's first word: no cell highlighted, the start position; the whole board is
// drawn.
Change start_auto_mode(files::PlayRecord& record);
// After Auto mode: the hand empty, the cursor alone highlighted on column 1, row 5.
Change end_auto_mode(files::PlayRecord& record, Player& player);

// The record as F9 saves it: with the hand letter back in its slot, since a position saved
// without it would have lost that letter for good. Play goes on with the letter in the hand.
files::PlayRecord position_to_save(const files::PlayRecord& record, const Player& player);

}  // namespace olvarine::board
