#include "play/play_loop.h"

#include <array>
#include <string_view>

#include "board/board_display.h"
#include "files/play_record.h"
#include "files/play_record_check.h"
#include "play/auto_mode.h"
#include "program/messages.h"
#include "program/program.h"
#include "screen/key_codes.h"
#include "screen/keyboard.h"
#include "screen/windows.h"
#include "screen/writers.h"

namespace olvarine::play {

using namespace screen::drawing;
namespace {

constexpr int kHelpTimeout = 20000;
constexpr std::array<std::string_view, 9> kHelpLines = {
    "Use the Arrow keys or Mouse to move the Hilite.",
    "Use the Space Bar, <ENTER> key or Mouse Left Button",
    "    to pick up and put down the letters.",
    "F2 clears the Acrostic to let you start again.",
    "F5 is Practice Mode. This can be toggled on and off.",
    "F6 fills in one letter for you.",
    "F7 fills in words until you press a key.",
    "F9 saves the current position to let you continue later.",
    "F10, Esc or Mouse Right Button exits without saving.",
};

// The help window over the board, until a key or mouse button or 20 s have passed; closing it
// gives back the board as it was.
void show_help_window(screen::Screen& screen) {
  screen::open_window(screen, {10, 6, 70, 16}, on(kBlack, kCyan), BoxStyle::kBlankShadowed);
  for (std::size_t i = 0; i < kHelpLines.size(); ++i) {
    screen::write_at(screen, {11, 7 + static_cast<int>(i)}, on(kBlack, kCyan), kHelpLines[i]);
  }
  screen::wait_for_key_with_timeout(screen, kHelpTimeout);
  screen::close_window(screen);
}

bool is_letter_row(const files::PlayRecord& record, int row) {
  return row >= files::kFirstLetterRow &&
         row < files::kFirstLetterRow + files::used_quotation_rows(record);
}

bool is_placed_letter(std::uint8_t shown) { return shown != ' ' && shown != files::kGapBlock; }

files::BoardCell& cursor_cell(program::Program& program, const PlayState& state) {
  return program.play_record.cell(state.cursor_column, state.cursor_row);
}

void redraw_cursor_column(program::Program& program, const PlayState& state) {
  board::redraw_column(program.screen, program.play_record, state.cursor_column);
}

void empty_hand(PlayState& state) {
  state.hand_letter = kEmptyHand;
  state.hand_row = 0;
}

// The letter goes back to the slot it left in the cursor's column.
void return_to_slot(program::Program& program, const PlayState& state, int row,
                    std::uint8_t letter) {
  if (is_letter_row(program.play_record, row)) {
    program.play_record.cell(state.cursor_column, row).shown_letter = letter;
  }
}

void put_back(program::Program& program, PlayState& state) {
  return_to_slot(program, state, state.hand_row, state.hand_letter);
  empty_hand(state);
  redraw_cursor_column(program, state);
}

void place_cursor_on_first_letter(program::Program& program, PlayState& state) {
  state.cursor_column = 1;
  state.cursor_row = files::kFirstLetterRow;
  cursor_cell(program, state).highlight = 1;
}

void move_cursor(program::Program& program, PlayState& state, std::uint8_t direction) {
  const int columns = files::used_columns(program.play_record);
  const int last_row = files::used_quotation_rows(program.play_record) + 4;
  const bool three_rows = program.play_record.row_count == 3;
  cursor_cell(program, state).highlight = 0;
  board::draw_cell(program.screen, program.play_record, state.cursor_column, state.cursor_row);
  int& row = state.cursor_row;
  int& column = state.cursor_column;
  if (direction == screen::kUp) {
    row = row - 1 < 1 ? last_row : row - 1;
    if (three_rows && row == 4) row = 3;
  } else if (direction == screen::kDown) {
    row = row + 1 > last_row ? 1 : row + 1;
    if (three_rows && row == 4) row = 5;
  } else {
    if (state.holding()) put_back(program, state);
    if (direction == screen::kLeft) {
      column = column - 1 < 1 ? columns : column - 1;
    } else {
      column = column + 1 > columns ? 1 : column + 1;
    }
  }
  cursor_cell(program, state).highlight = 1;
  board::draw_cell(program.screen, program.play_record, state.cursor_column, state.cursor_row);
}

void pick_up_from_letter_row(program::Program& program, PlayState& state) {
  files::BoardCell& slot = cursor_cell(program, state);
  if (slot.shown_letter == ' ') return;
  if (state.holding()) return_to_slot(program, state, state.hand_row, state.hand_letter);
  state.hand_letter = slot.shown_letter;
  state.hand_row = state.cursor_row;
  slot.shown_letter = ' ';
}

// In practice mode only the right letter goes in, and a right letter stays.
void put_down_in_quotation_row(program::Program& program, PlayState& state) {
  files::BoardCell& cell = cursor_cell(program, state);
  const std::uint8_t shown = cell.shown_letter;
  const bool placed = is_placed_letter(shown);
  // A gap never takes a letter, and a blank only takes one from the hand.
  if (!placed && !(shown == ' ' && state.holding())) return;
  if (state.practice &&
      (state.holding() ? state.hand_letter != cell.key_letter : shown == cell.key_letter)) {
    screen::beep(program.screen);
    return;
  }
  if (placed) {
    // A letter whose slot is not known stays where it is rather than vanish from the board.
    if (!is_letter_row(program.play_record, cell.source_row)) return;
    return_to_slot(program, state, cell.source_row, shown);
    cell.shown_letter = ' ';
    cell.source_row = 0;
  }
  if (state.holding()) {
    cell.shown_letter = state.hand_letter;
    cell.source_row = static_cast<std::uint16_t>(state.hand_row);
    empty_hand(state);
  }
}

void pick_up_or_put_down(program::Program& program, PlayState& state) {
  if (state.cursor_row >= files::kFirstLetterRow) {
    pick_up_from_letter_row(program, state);
  } else {
    put_down_in_quotation_row(program, state);
  }
  redraw_cursor_column(program, state);
}

// Fills the first blank, in reading order, whose letter its column still shows in a letter row. A
// letter in the hand or in a wrong cell is never taken, so every letter keeps exactly one place.
void cheat(program::Program& program) {
  files::PlayRecord& record = program.play_record;
  bool any_blank = false;
  for (int row = 1; row <= files::used_quotation_rows(record); ++row) {
    for (int column = 1; column <= files::used_columns(record); ++column) {
      files::BoardCell& cell = record.cell(column, row);
      if (cell.shown_letter != ' ') continue;
      any_blank = true;
      int slot = files::first_letter_slot_showing(record, column, cell.key_letter);
      if (slot == 0) continue;
      cell.shown_letter = cell.key_letter;
      record.cell(column, slot).shown_letter = ' ';
      cell.source_row = static_cast<std::uint16_t>(slot);
      board::redraw_column(program.screen, record, column);
      return;
    }
  }
  if (any_blank) screen::beep(program.screen);
}

void reset(program::Program& program, PlayState& state) {
  files::restore_start_position(program.play_record);
  empty_hand(state);
  state.practice = false;
  files::clear_highlight_flags(program.play_record);
  board::draw_whole_board(program);
  files::clear_highlight_flags(program.play_record);
  place_cursor_on_first_letter(program, state);
  board::redraw_column(program.screen, program.play_record, 1);
}

void auto_mode(program::Program& program, PlayState& state) {
  cursor_cell(program, state).highlight = 0;
  run_auto_mode(program);
  screen::flush_keyboard(program.screen);
  empty_hand(state);
  files::clear_highlight_flags(program.play_record);
  place_cursor_on_first_letter(program, state);
  board::redraw_column(program.screen, program.play_record, 1);
}

void save_position(program::Program& program, const PlayState& state) {
  files::clear_highlight_flags(program.play_record);
  // A record played without a file (nothing was loaded from one) has nowhere to go.
  if (!program.play_file.is_open()) return;
  // The file gets the letter in the hand back in its slot: a position saved without it would have
  // lost that letter for good. Play goes on with the letter still in the hand.
  files::PlayRecord saved = program.play_record;
  if (state.holding() && is_letter_row(saved, state.hand_row)) {
    saved.cell(state.cursor_column, state.hand_row).shown_letter = state.hand_letter;
  }
  if (!program.play_file.save_position(state.puzzle_number, saved)) {
    program::show_message(program.screen, kCannotSaveMessage);
  }
}

void run_loop(program::Program& program, PlayState& state) {
  start_play(program, state);
  do {
    screen::set_cursor_by_letter(program.screen, 'O');
    board::draw_key_line(program.screen, state.practice);
    state.last_key = screen::get_key(program.screen);
  } while (!act_on_key(program, state, state.last_key));
}

}  // namespace

bool is_leave_key(std::uint8_t key) {
  return key == screen::kEsc || key == screen::kF10 || key == screen::kRightButton;
}

void start_play(program::Program& program, PlayState& state) {
  board::draw_whole_board(program);
  empty_hand(state);
  files::clear_highlight_flags(program.play_record);
  state.practice = false;
  place_cursor_on_first_letter(program, state);
  board::draw_cell(program.screen, program.play_record, state.cursor_column, state.cursor_row);
}

bool act_on_key(program::Program& program, PlayState& state, std::uint8_t key) {
  switch (key) {
    case screen::kSpace:
    case screen::kEnter:
    case screen::kLeftButton: pick_up_or_put_down(program, state); break;
    case screen::kUp:
    case screen::kMouseUp: move_cursor(program, state, screen::kUp); break;
    case screen::kDown:
    case screen::kMouseDown: move_cursor(program, state, screen::kDown); break;
    case screen::kLeft:
    case screen::kMouseLeft: move_cursor(program, state, screen::kLeft); break;
    case screen::kRight:
    case screen::kMouseRight: move_cursor(program, state, screen::kRight); break;
    case screen::kF1: show_help_window(program.screen); break;
    case screen::kF2: reset(program, state); break;
    case screen::kF5: state.practice = !state.practice; break;
    case screen::kF6: cheat(program); break;
    case screen::kF7: auto_mode(program, state); break;
    case screen::kF9: save_position(program, state); break;
    default: break;
  }
  return is_leave_key(key);
}

void play_loaded_puzzle(program::Program& program, int puzzle_number) {
  if (!files::is_playable(program.play_record)) {
    screen::message_box(program.screen, {20, 5}, on(kYellow, kRed), BoxStyle::kDouble,
                        kDamagedMessage);
    return;
  }
  PlayState state;
  state.puzzle_number = puzzle_number;
  run_loop(program, state);
}

void play_puzzle(program::Program& program, int puzzle_number) {
  program.play_file.load_puzzle(puzzle_number, program.play_record);
  play_loaded_puzzle(program, puzzle_number);
}

}  // namespace olvarine::play
