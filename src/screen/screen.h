// The text screen the whole program draws on: 80x25 cells, the cursor, the text window, the window
// stack and the keyboard and mouse state, over one Console.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/console.h"

namespace olvarine::screen {

using platform::Cell;
using platform::Console;
using platform::Cursor;
using platform::Millis;
using platform::ScreenCells;
inline constexpr int kColumns = platform::kScreenColumns;
inline constexpr int kRows = platform::kScreenRows;

// Text window: absolute columns and rows, inclusive.
struct TextWindow {
  int x1 = 1, y1 = 1, x2 = kColumns, y2 = kRows;
  int width() const { return x2 - x1 + 1; }
  int height() const { return y2 - y1 + 1; }
};

// What an open window saved: the cells of its rectangle (and shadow), the cursor with its shape.
struct SavedWindow {
  int x1, y1, x2, y2;
  std::vector<Cell> cells;
  Cursor cursor;
  int focus_column = 0;  // the reader's focus when it opened
  int focus_row = 0;
  bool skipped =
      false;  // an open beyond the limit: drew and saved nothing, and its close restores nothing
};

inline constexpr std::size_t kMaxWindows = 10;

class Screen {
 public:
  explicit Screen(Console& console);

  Console& console() { return console_; }
  Millis now() const { return console_.now(); }

  // --- cells
  ScreenCells& cells() { return cells_; }
  const ScreenCells& cells() const { return cells_; }
  // Cell (x, y) counted from 1, or nullptr when it lies off the screen.
  Cell* cell_at(int x, int y);
  const Cell* cell_at(int x, int y) const;
  // The character cells as text (code page 437 bytes), row y.
  std::string row_text(int y) const;

  // --- cursor (absolute place and shape)
  Cursor cursor;

  // --- console text services state
  TextWindow text_window;
  std::uint8_t text_attribute = 0x07;

  // --- window stack
  std::vector<SavedWindow> windows;

  // --- adapter state, set once
  bool colour_display = true;

  // --- keyboard and mouse
  bool mouse_present = false;
  int vertical_sensitivity = 1;
  int horizontal_sensitivity = 1;
  std::deque<platform::KeyPress> keyboard_buffer;  // keys read from the console, not yet taken
  bool pointer_known = false;
  int pointer_column = 40;
  int pointer_row = 13;
  bool left_down = false;
  bool right_down = false;
  bool left_pressed = false;             // a left press since the mouse was last reset or read
  bool right_pressed = false;            // a right press since then
  std::deque<std::uint8_t> wheel_codes;  // mouse up/down codes from the wheel, not yet taken

  // --- reader mode: for a screen reader or braille display, the cursor stands on the focus and one
  // sentence is written on the line below the screen. Off unless the player asks for it; when off,
  // focus_on and say change nothing that is shown.
  struct Reader {
    bool on = false;
    int focus_column = 0;  // 0: no focus; clearing the whole screen clears it, and closing a
    int focus_row = 0;     // window brings back the focus it covered
    // The first key of the key line drawn last: where the cursor stands when nothing has the
    // focus and the cursor is hidden (0: no key line).
    int key_line_column = 0;
    int key_line_row = 0;
    std::string sentence;  // the last sentence said; stays until another replaces it
  };
  Reader reader;
  // Where the focus of what was just drawn stands (absolute, from 1).
  void focus_on(int column, int row) {
    reader.focus_column = column;
    reader.focus_row = row;
  }
  // The sentence that describes the last action, replacing the one before.
  void say(std::string sentence) { reader.sentence = std::move(sentence); }
  // Turns the reader mode on, with the console's line below the screen; once, before any present.
  void turn_reader_on();
  // In the reader mode, where the console's cursor stands, always shown: on the focus, else where
  // the screen's cursor is shown, else on the key line's first key, else where the cursor is.
  Cursor reader_cursor() const;

  // Sends the cells and cursor to the console (only the console decides what changed). In the
  // reader mode the cells go with the glyphs a reader can say (reader_glyph), the cursor as
  // reader_cursor, and the sentence as the reader's line.
  void present();
  // Reads what input the console already has, without waiting; returns whether any came.
  bool take_available_input();
  // Waits up to `wait` ms for one input and takes it; returns whether one came.
  bool take_input(Millis wait);
  // Books one input into the keyboard buffer or the mouse state.
  void take(const platform::Input& input);

 private:
  Console& console_;
  ScreenCells cells_{};
};

// In the reader mode, the character that a cell shows: a line-drawing character becomes '+', '-'
// or '|', a full block (a gap of the board) '#', a shade ' ', the pointers '>' and '<', another
// control glyph ' ', and a cell drawn in its background colour (a shadow, a hidden block) a blank.
std::uint8_t reader_glyph(const Cell& cell);

}  // namespace olvarine::screen
