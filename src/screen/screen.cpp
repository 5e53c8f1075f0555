/*
 * Holds the grid of character cells and the input state between the program and one console.
 * Drawing changes the cells and cursor, and the console sees none of it until present is called.
 * In reader mode present sends a translated copy, with the cursor moved to the focus. Input
 * travels from the console through take_input to take, which sorts it into the key queue, the
 * wheel queue or the mouse fields.
 */
#include "screen/screen.h"

#include <variant>

namespace olvarine::screen {

Screen::Screen(Console& console) : console_(console) {
  colour_display = console.has_colour();
  mouse_present = console.has_mouse();
}

// Positions count from 1, so with 80 columns (1, 1) is index 0 and (3, 2) is index 82. A null
// result lets callers skip cells that lie off the screen.
Cell* Screen::cell_at(int x, int y) {
  if (x < 1 || x > kColumns || y < 1 || y > kRows) return nullptr;
  return &cells_[(y - 1) * kColumns + (x - 1)];
}

const Cell* Screen::cell_at(int x, int y) const {
  if (x < 1 || x > kColumns || y < 1 || y > kRows) return nullptr;
  return &cells_[(y - 1) * kColumns + (x - 1)];
}

std::string Screen::row_text(int y) const {
  std::string text;
  for (int x = 1; x <= kColumns; ++x) text += static_cast<char>(cell_at(x, y)->character);
  return text;
}

void Screen::turn_reader_on() {
  reader.on = true;
  console_.use_reader_line();
}

Cursor Screen::reader_cursor() const {
  Cursor shown = cursor;
  if (!platform::cursor_visible(shown)) {
    shown.start_line = 6;
    shown.end_line = 7;
    if (reader.key_line_column > 0) {
      shown.column = reader.key_line_column;
      shown.row = reader.key_line_row;
    }
  }
  // Tested last so that a focus wins even over a visible cursor, whose shape is then kept.
  if (reader.focus_column > 0) {
    shown.column = reader.focus_column;
    shown.row = reader.focus_row;
  }
  return shown;
}

void Screen::present() {
  if (!reader.on) {
    console_.present(cells_, cursor);
    return;
  }
  // Glyphs are swapped in a copy, so the real cells keep their characters for later drawing.
  ScreenCells shown = cells_;
  for (Cell& cell : shown) cell.character = reader_glyph(cell);
  console_.set_reader_line(platform::reader_line_text(reader.sentence));
  console_.present(shown, reader_cursor());
}

std::uint8_t reader_glyph(const Cell& cell) {
  const std::uint8_t c = cell.character;
  // Bit 7 is masked out of the background, so 0x11 and 0x91 both give a blank, while foregrounds 8
  // to 15 never match.
  if ((cell.attribute & 0x0F) == ((cell.attribute >> 4) & 0x07)) return ' ';
  switch (c) {
    case 0x10:
    case 0x1A: return '>';
    case 0x11:
    case 0x1B: return '<';
    case 0x18:
    case 0x1E: return '^';
    case 0x19:
    case 0x1F: return 'v';
    case 0xB3:
    case 0xBA:
    case 0xDD:
    case 0xDE: return '|';
    case 0xC4:
    case 0xCD:
    case 0xDC:
    case 0xDF: return '-';
    case 0xDB: return '#';
    default: break;
  }
  if (c < ' ' || c == 0x7F || (c >= 0xB0 && c <= 0xB2)) return ' ';
  if (c >= 0xB3 && c <= 0xDA) return '+';  // the corners and junctions left of the box range
  return c;
}

void Screen::take(const platform::Input& input) {
  if (const auto* key = std::get_if<platform::KeyPress>(&input)) {
    keyboard_buffer.push_back(*key);
    return;
  }
  const auto& mouse = std::get<platform::MouseEvent>(input);
  pointer_known = true;
  pointer_column = mouse.column;
  pointer_row = mouse.row;
  switch (mouse.action) {
    case platform::MouseAction::kLeftDown:
      left_down = true;
      // Stays set when the button goes up, so a short click between two looks at the mouse is not
      // lost.
      left_pressed = true;
      break;
    case platform::MouseAction::kLeftUp: left_down = false; break;
    case platform::MouseAction::kRightDown:
      right_down = true;
      right_pressed = true;
      break;
    case platform::MouseAction::kRightUp: right_down = false; break;
    case platform::MouseAction::kWheelUp: wheel_codes.push_back(128); break;
    case platform::MouseAction::kWheelDown: wheel_codes.push_back(129); break;
    case platform::MouseAction::kMove: break;
  }
}

bool Screen::take_input(Millis wait) {
  std::optional<platform::Input> input = console_.next_input(wait);
  if (!input) return false;
  take(*input);
  return true;
}

bool Screen::take_available_input() {
  bool any = false;
  while (take_input(0)) any = true;
  return any;
}

}  // namespace olvarine::screen
