/*
 * Works out key presses on a board by editing two things that must agree: the record's cells and
 * the player's hand. Picking up blanks a slot in the letter rows, and putting down writes the
 * letter into a quotation cell along with the row it came from, so that it can go back later. Both
 * go through the cursor's column, so a held letter must be returned before that column changes.
 * The returned redraws are read from the record afterwards, so their order matters but they carry
 * no letters.
 */
#include "board/moves.h"

namespace olvarine::board {
namespace {

// Letter rows start at 5 and are as many as the quotation rows: with three, rows 5 to 7 pass,
// while 4 and 8 do not. Row 0, the empty hand's row, fails too.
bool is_letter_row(const files::PlayRecord& record, int row) {
  return row >= files::kFirstLetterRow &&
         row < files::kFirstLetterRow + files::used_quotation_rows(record);
}

bool is_placed_letter(std::uint8_t shown) { return shown != ' ' && shown != files::kGapBlock; }

files::BoardCell& cursor_cell(files::PlayRecord& record, const Player& player) {
  return record.cell(player.cursor_column, player.cursor_row);
}

// The letter is not written back to the record, so callers must have placed it already or have a
// position that includes it. Row 0 is what makes holding() false.
void empty_hand(Player& player) {
  player.hand_letter = kEmptyHand;
  player.hand_row = 0;
}

// The letter goes back to the slot it left in the cursor's column.
void show_in_slot(files::PlayRecord& record, const Player& player, int row, std::uint8_t letter) {
  if (is_letter_row(record, row)) record.cell(player.cursor_column, row).shown_letter = letter;
}

// Only sets the new highlight, so callers clear the old flags first; otherwise two cells would
// stay highlighted.
void place_cursor_on_first_letter(files::PlayRecord& record, Player& player) {
  player.cursor_column = 1;
  player.cursor_row = files::kFirstLetterRow;
  cursor_cell(record, player).highlight = 1;
}

// Takes over the redraws only; a refusal in the second change is dropped.
void append(Change& change, const Change& more) {
  change.redraws.insert(change.redraws.end(), more.redraws.begin(), more.redraws.end());
}

Change redraw_cursor_column(const Player& player, bool refused = false) {
  return {{column_redraw(player.cursor_column)}, refused};
}

}  // namespace

Redraw cell_redraw(int column, int row) { return {Redraw::Part::kCell, column, row}; }
Redraw column_redraw(int column) { return {Redraw::Part::kColumn, column, 0}; }
Redraw whole_board_redraw() { return {Redraw::Part::kWholeBoard, 0, 0}; }

Change start_play(files::PlayRecord& record, Player& player) {
  empty_hand(player);
  files::clear_highlight_flags(record);
  player.practice = false;
  place_cursor_on_first_letter(record, player);
  return {{whole_board_redraw(), cell_redraw(player.cursor_column, player.cursor_row)}};
}

Change move_cursor(files::PlayRecord& record, Player& player, Direction direction) {
  const int columns = files::used_columns(record);
  const int last_row = files::used_quotation_rows(record) + 4;
  const bool three_rows = record.row_count == 3;
  Change change;
  cursor_cell(record, player).highlight = 0;
  change.redraws.push_back(cell_redraw(player.cursor_column, player.cursor_row));
  // References into the player, so the cursor_cell call at the end already finds the new cell.
  int& row = player.cursor_row;
  int& column = player.cursor_column;
  if (direction == Direction::kUp) {
    // With four quotation rows the last row is 8, so up from row 1 lands on 8. With three, up from
    // 5 gives 4 and is moved on to 3.
    row = row - 1 < 1 ? last_row : row - 1;
    if (three_rows && row == 4) row = 3;
  } else if (direction == Direction::kDown) {
    row = row + 1 > last_row ? 1 : row + 1;
    if (three_rows && row == 4) row = 5;
  } else {
    // Must come before the column changes, since the slot is looked up in the cursor's column.
    if (player.holding()) append(change, return_to_slot(record, player));
    if (direction == Direction::kLeft) {
      column = column - 1 < 1 ? columns : column - 1;
    } else {
      column = column + 1 > columns ? 1 : column + 1;
    }
  }
  cursor_cell(record, player).highlight = 1;
  change.redraws.push_back(cell_redraw(player.cursor_column, player.cursor_row));
  return change;
}

Change return_to_slot(files::PlayRecord& record, Player& player) {
  show_in_slot(record, player, player.hand_row, player.hand_letter);
  empty_hand(player);
  return redraw_cursor_column(player);
}

Change pick_up(files::PlayRecord& record, Player& player) {
  if (!is_letter_row(record, player.cursor_row)) return redraw_cursor_column(player);
  files::BoardCell& slot = cursor_cell(record, player);
  if (slot.shown_letter != ' ') {
    // The old letter goes back before the hand is overwritten: holding A from row 5 over B in row
    // 6, row 5 shows A again and the hand has B from row 6.
    if (player.holding()) show_in_slot(record, player, player.hand_row, player.hand_letter);
    player.hand_letter = slot.shown_letter;
    player.hand_row = player.cursor_row;
    slot.shown_letter = ' ';
  }
  return redraw_cursor_column(player);
}

Change put_down(files::PlayRecord& record, Player& player) {
  if (player.cursor_row >= files::kFirstLetterRow) return redraw_cursor_column(player);
  files::BoardCell& cell = cursor_cell(record, player);
  const std::uint8_t shown = cell.shown_letter;
  const bool placed = is_placed_letter(shown);
  // A gap never takes a letter, and a blank only takes one from the hand.
  if (!placed && !(shown == ' ' && player.holding())) return redraw_cursor_column(player);
  // In practice mode only the right letter goes in, and a right letter stays.
  if (player.practice &&
      (player.holding() ? player.hand_letter != cell.key_letter : shown == cell.key_letter)) {
    return redraw_cursor_column(player, true);
  }
  // The old letter leaves before the new one is written, which makes a swap: if the cell shows T
  // from row 6 and the hand has E from row 5, T returns to row 6 and the cell shows E with source
  // row 5.
  if (placed) {
    // A letter whose slot is not known stays where it is rather than vanish from the board.
    if (!is_letter_row(record, cell.source_row)) return redraw_cursor_column(player);
    show_in_slot(record, player, cell.source_row, shown);
    cell.shown_letter = ' ';
    cell.source_row = 0;
  }
  if (player.holding()) {
    cell.shown_letter = player.hand_letter;
    cell.source_row = static_cast<std::uint16_t>(player.hand_row);
    empty_hand(player);
  }
  return redraw_cursor_column(player);
}

Change pick_up_or_put_down(files::PlayRecord& record, Player& player) {
  return player.cursor_row >= files::kFirstLetterRow ? pick_up(record, player)
                                                     : put_down(record, player);
}

// The cell should be blank beforehand: a letter already there would be overwritten without going
// back to its slot.
int take_key_letter(files::PlayRecord& record, int column, int row) {
  files::BoardCell& cell = record.cell(column, row);
  const int slot = files::first_letter_slot_showing(record, column, cell.key_letter);
  if (slot == 0) return 0;
  cell.shown_letter = cell.key_letter;
  record.cell(column, slot).shown_letter = ' ';
  cell.source_row = static_cast<std::uint16_t>(slot);
  return slot;
}

Change cheat(files::PlayRecord& record) {
  bool any_blank = false;
  for (int row = 1; row <= files::used_quotation_rows(record); ++row) {
    for (int column = 1; column <= files::used_columns(record); ++column) {
      // A blank whose letter is not in a slot is passed over, so a later one may still be filled.
      // On a board without blanks the result is empty but not refused.
      if (record.cell(column, row).shown_letter != ' ') continue;
      any_blank = true;
      if (take_key_letter(record, column, row) != 0) return {{column_redraw(column)}};
    }
  }
  return {{}, any_blank};
}

Change reset(files::PlayRecord& record, Player& player) {
  files::restore_start_position(record);
  // The restored position already has the held letter in its slot, so the hand is simply emptied.
  empty_hand(player);
  player.practice = false;
  files::clear_highlight_flags(record);
  place_cursor_on_first_letter(record, player);
  return {{whole_board_redraw(), column_redraw(1)}};
}

// The player is left untouched, so the cursor and hand are out of date until end_auto_mode sets
// them.
Change start_auto_mode(files::PlayRecord& record) {
  files::clear_highlight_flags(record);
  files::restore_start_position(record);
  return {{whole_board_redraw()}};
}

Change end_auto_mode(files::PlayRecord& record, Player& player) {
  // Emptied without a return to the slot: the start position already gave that letter back, and
  // writing it again could show it twice. Practice mode is kept, unlike in reset.
  empty_hand(player);
  files::clear_highlight_flags(record);
  place_cursor_on_first_letter(record, player);
  return {{column_redraw(1)}};
}

files::PlayRecord position_to_save(const files::PlayRecord& record, const Player& player) {
  // Works on a copy, so the board in play still shows the held letter's slot as blank.
  files::PlayRecord saved = record;
  if (player.holding() && is_letter_row(saved, player.hand_row)) {
    saved.cell(player.cursor_column, player.hand_row).shown_letter = player.hand_letter;
  }
  return saved;
}

}  // namespace olvarine::board
