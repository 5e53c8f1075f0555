/*
 * Opens and closes windows as a stack over the screen's cells, and sets the cursor shape.
 * open_window saves the cells, cursor and reader focus before it draws, and close_window puts back
 * the newest record, so windows must close in the reverse order of opening. message_box runs the
 * whole cycle around one key press.
 */
#include "screen/windows.h"

#include <algorithm>
#include <cctype>

#include "screen/keyboard.h"
#include "screen/speech.h"
#include "screen/writers.h"

namespace olvarine::screen {
namespace {

constexpr std::uint8_t kShadowAttribute = on(kDarkGrey, kBlack).attribute();
// The full block, 0xDB, which reader_glyph would show as '#'.
constexpr std::uint8_t kShadowCharacter = 219;

}  // namespace

void open_window(Screen& screen, Rect window, Colours colours, BoxStyle style) {
  const int x1 = window.x1, y1 = window.y1, x2 = window.x2, y2 = window.y2;
  // Skipped records do not count towards the limit, though they stay on the stack to pair with
  // their closes.
  auto open = std::count_if(screen.windows.begin(), screen.windows.end(),
                            [](const SavedWindow& w) { return !w.skipped; });
  if (static_cast<std::size_t>(open) >= kMaxWindows) {
    // Kept on the stack so that its close does not restore the window beneath it.
    screen.windows.push_back(SavedWindow{0, 0, 0, 0, {}, screen.cursor, 0, 0, true});
    return;
  }
  // The shadow falls to the left, so a window at column 1 has no room for it and gets none at all.
  bool shadow = has_shadow(style) && x1 > 1;
  SavedWindow saved;
  // The saved area takes in the shadow: a shadowed window over columns 10 to 20 and rows 5 to 8
  // saves columns 9 to 20 and rows 5 to 9. Clamping to the screen keeps cell_at from returning
  // null in the loops here and in close_window.
  saved.x1 = std::max(1, shadow ? x1 - 1 : x1);
  saved.y1 = std::max(1, y1);
  saved.x2 = std::min(kColumns, x2);
  saved.y2 = std::min(kRows, shadow ? y2 + 1 : y2);
  saved.cursor = screen.cursor;
  saved.focus_column = screen.reader.focus_column;
  saved.focus_row = screen.reader.focus_row;
  for (int y = saved.y1; y <= saved.y2; ++y) {
    for (int x = saved.x1; x <= saved.x2; ++x) saved.cells.push_back(*screen.cell_at(x, y));
  }
  screen.windows.push_back(std::move(saved));

  draw_filled_box(screen, window, colours, frame_of(style));
  if (shadow) {
    // A reader would say "full block" for every cell of a shadow, which only colours the screen.
    const std::uint8_t shadow_character = screen.reader.on ? ' ' : kShadowCharacter;
    for (int y = y1 + 1; y <= std::min(y2 + 1, kRows); ++y) {
      if (Cell* cell = screen.cell_at(x1 - 1, y)) *cell = Cell{shadow_character, kShadowAttribute};
    }
    if (y2 + 1 <= kRows) {
      for (int x = x1; x <= x2 - 2; ++x) {
        if (Cell* cell = screen.cell_at(x, y2 + 1))
          *cell = Cell{shadow_character, kShadowAttribute};
      }
    }
  }
}

void close_window(Screen& screen) {
  if (screen.windows.empty()) return;
  SavedWindow saved = std::move(screen.windows.back());
  screen.windows.pop_back();
  if (saved.skipped) return;
  std::size_t i = 0;
  // Must walk row by row as open_window did, because the cells are stored without their positions.
  for (int y = saved.y1; y <= saved.y2; ++y) {
    for (int x = saved.x1; x <= saved.x2; ++x) *screen.cell_at(x, y) = saved.cells[i++];
  }
  screen.cursor = saved.cursor;
  screen.focus_on(saved.focus_column, saved.focus_row);
}

void set_cursor_shape(Screen& screen, int start_line, int end_line) {
  screen.cursor.start_line = static_cast<std::uint8_t>(start_line & 0x1F);
  screen.cursor.end_line = static_cast<std::uint8_t>(end_line & 0x1F);
}

void hide_cursor(Screen& screen) { set_cursor_shape(screen, 0, 0); }

void show_cursor(Screen& screen) {
  if (screen.colour_display) {
    set_cursor_shape(screen, 6, 7);
  } else {
    set_cursor_shape(screen, 12, 13);
  }
}

void set_cursor_by_letter(Screen& screen, char letter) {
  // The cast matters because toupper is undefined for negative char values other than EOF.
  switch (std::toupper(static_cast<unsigned char>(letter))) {
    case 'N': set_cursor_shape(screen, 6, 7); break;
    case 'O': set_cursor_shape(screen, 14, 0); break;
    case 'F': set_cursor_shape(screen, 0, 7); break;
    case 'H': set_cursor_shape(screen, 4, 6); break;
    default: break;
  }
}

Cursor read_cursor(const Screen& screen) { return screen.cursor; }

void message_box(Screen& screen, Point at, Colours colours, BoxStyle style,
                 std::string_view message) {
  message = message.substr(0, std::min<std::size_t>(message.size(), 80));
  int length = static_cast<int>(message.size());
  open_window(screen, {at.x, at.y, at.x + length + 1, at.y + 2}, colours, style);
  write_at(screen, {at.x + 1, at.y + 1}, colours, message);
  // On the text's first character: a message is often padded with a blank at each end.
  const std::size_t first = std::min(message.find_first_not_of(' '), message.size());
  screen.focus_on(at.x + 1 + static_cast<int>(first), at.y + 1);
  screen.say(sentence_of({message, "Press a key"}));
  get_key(screen);
  close_window(screen);
}

}  // namespace olvarine::screen
