// The one seam between the program and the outside world: a screen of 80x25 cells to show, keys and
// mouse events to read, a monotonic clock, sleeping and the bell.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/screen_size.h"

namespace olvarine::platform {

using Millis = std::int64_t;
inline constexpr Millis kWaitForever = -1;

// One character cell: a code page 437 character and an attribute byte (background * 16 +
// foreground, bit 7 blink).
struct Cell {
  std::uint8_t character = ' ';
  std::uint8_t attribute = 0x07;
  bool operator==(const Cell&) const = default;
};

// The cells row after row: cell (x, y), counted from 1, is cells[(y - 1) * 80 + x - 1].
using ScreenCells = std::array<Cell, kScreenColumns * kScreenRows>;

// Cursor place (absolute, from 1) and its shape as start and end scan lines (0..15).
struct Cursor {
  int column = 1;
  int row = 1;
  std::uint8_t start_line = 6;
  std::uint8_t end_line = 7;
  bool operator==(const Cursor&) const = default;
};

// A cursor with lines 0 and 0, or a start line below its end line (the "off" shape 14, 0), is not
// shown.
constexpr bool cursor_visible(const Cursor& cursor) {
  return !(cursor.start_line == 0 && cursor.end_line == 0) && cursor.start_line <= cursor.end_line;
}
// A cursor that starts in the top half of the cell is drawn as a block, otherwise as an underline.
constexpr bool cursor_is_block(const Cursor& cursor) { return cursor.start_line < 5; }

// A key as the PC keyboard gives it: an ordinary key is its character with any scan code; an
// extended key is character 0 followed by its scan code (F1 is 0, 59).
struct KeyPress {
  std::uint8_t character = 0;
  std::uint8_t scan = 0;
  bool operator==(const KeyPress&) const = default;
};

enum class MouseAction { kMove, kLeftDown, kLeftUp, kRightDown, kRightUp, kWheelUp, kWheelDown };

// A mouse event with the pointer's cell on the 80x25 screen (from 1; it may lie outside when the
// terminal is larger than the screen).
struct MouseEvent {
  MouseAction action = MouseAction::kMove;
  int column = 40;
  int row = 13;
  bool operator==(const MouseEvent&) const = default;
};

using Input = std::variant<KeyPress, MouseEvent>;

class Console {
 public:
  virtual ~Console() = default;
  // Shows the cells and the cursor; only what changed since the last call needs sending.
  virtual void present(const ScreenCells& cells, const Cursor& cursor) = 0;
  // The next key or mouse event, waiting at most `wait` ms (0: only what is already there;
  // kWaitForever: until one comes).
  virtual std::optional<Input> next_input(Millis wait) = 0;
  // Monotonic milliseconds.
  virtual Millis now() const = 0;
  // Waits without reading input (input that arrives meanwhile stays queued).
  virtual void sleep(Millis duration) = 0;
  virtual void beep() = 0;
  // Whether the display shows colours (false runs the program as on a monochrome display).
  virtual bool has_colour() const = 0;
  // Whether mouse reports can arrive at all.
  virtual bool has_mouse() const = 0;

  // --- the line for a screen reader: one row below the screen, which the terminal must have room
  // for. A console that has no such row leaves both alone.
  // From now on the row below the screen is the reader's line (called once, before any present).
  virtual void use_reader_line() {}
  // What the reader's line shows from the next present on, cleared after it: printable ASCII, at
  // most 80 characters (reader_line_text makes any sentence so).
  virtual void set_reader_line(std::string_view line) { (void)line; }
};

// A sentence as the reader's line may show it: every byte that is not printable ASCII becomes a
// blank, and the text is cut at the screen's width.
std::string reader_line_text(std::string_view sentence);

}  // namespace olvarine::platform
