/*
 * Writes text, boxes and fills into the screen's cells by two routes. The direct writers take
 * absolute positions and go through store_linear, which runs on into the next row; the window
 * writers go through store_in_window, which clips at the text window. The console text services
 * add a moving cursor and a current attribute, both kept in Screen, and scroll the text window
 * when a line passes its bottom. The console shows the changed cells only after Screen::present.
 */
#include "screen/writers.h"

#include <algorithm>
#include <array>

#include "strings/string_operations.h"

namespace olvarine::screen {
namespace {

constexpr std::size_t kMaxText = 80;

std::string_view cut_to_80(std::string_view text) {
  return text.substr(0, std::min(text.size(), kMaxText));
}

struct BoxCharacters {
  char top_left, horizontal, top_right, vertical, bottom_left, bottom_right;
};

BoxCharacters box_characters(BoxStyle style) {
  switch (style) {
    case BoxStyle::kBlank: return {' ', ' ', ' ', ' ', ' ', ' '};
    case BoxStyle::kSingle: return {'\xDA', '\xC4', '\xBF', '\xB3', '\xC0', '\xD9'};
    case BoxStyle::kDouble: return {'\xC9', '\xCD', '\xBB', '\xBA', '\xC8', '\xBC'};
    case BoxStyle::kDoubleSides: return {'\xD6', '\xC4', '\xB7', '\xBA', '\xD3', '\xBD'};
    case BoxStyle::kDoubleTopBottom: return {'\xD5', '\xCD', '\xB8', '\xB3', '\xD4', '\xBE'};
    // Any other style value is itself the character to draw with, used for all four sides and
    // corners.
    default: {
      char c = static_cast<char>(style);
      return {c, c, c, c, c, c};
    }
  }
}

// Frame characters of titled frames in the order top-left, top, top-right, left, right,
// bottom-left, bottom, bottom-right.
using FrameSet = std::array<std::uint8_t, 8>;
constexpr FrameSet kSingleFrameSet = {218, 196, 191, 179, 179, 192, 196, 217};
constexpr FrameSet kDoubleFrameSet = {201, 205, 187, 186, 186, 200, 205, 188};

// Stores characters (and attributes, when given) from the linear position of (x, y) onwards, the
// way video memory lies: past column 80 the text goes on at column 1 of the next row.
void store_linear(Screen& screen, int x, int y, std::string_view text,
                  const std::uint8_t* attribute) {
  // With 80 columns, "abc" at (79, 1) takes indexes 78, 79 and 80, so the 'c' lands at (1, 2).
  long index = static_cast<long>(y - 1) * kColumns + (x - 1);
  for (char c : cut_to_80(text)) {
    // The sign is tested before the cast, since a negative index would become a huge unsigned one.
    // Characters before the first cell are dropped, yet later ones may still land on the screen.
    if (index >= 0 && index < static_cast<long>(screen.cells().size())) {
      Cell& cell = screen.cells()[static_cast<std::size_t>(index)];
      cell.character = static_cast<std::uint8_t>(c);
      // A null attribute keeps the colours already there, which is how write_text_only works.
      if (attribute) cell.attribute = *attribute;
    }
    ++index;
  }
}

// Writes into the text window at window position (x, y), cut at its right edge.
void store_in_window(Screen& screen, int x, int y, std::string_view text, std::uint8_t attribute) {
  const TextWindow& window = screen.text_window;
  // A start outside the window writes nothing, not even the part that would reach inside. It also
  // keeps the room computed below at 1 or more: in a window 20 wide, x = 15 leaves 6 characters.
  if (text.empty() || x < 1 || y < 1 || x > window.width() || y > window.height()) return;
  text = cut_to_80(text);
  text = text.substr(0, std::min<std::size_t>(text.size(), window.width() - x + 1));
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (Cell* cell = screen.cell_at(window.x1 + x - 1 + static_cast<int>(i), window.y1 + y - 1)) {
      cell->character = static_cast<std::uint8_t>(text[i]);
      cell->attribute = attribute;
    }
  }
}

void scroll_text_window_up(Screen& screen) {
  const TextWindow& window = screen.text_window;
  // Goes from top to bottom so that each row is read before it is overwritten. The cell pointers
  // are not tested, so the text window must lie on the screen; set_text_window refuses one that
  // does not.
  for (int y = window.y1; y < window.y2; ++y) {
    for (int x = window.x1; x <= window.x2; ++x) *screen.cell_at(x, y) = *screen.cell_at(x, y + 1);
  }
  for (int x = window.x1; x <= window.x2; ++x) {
    *screen.cell_at(x, window.y2) = Cell{' ', screen.text_attribute};
  }
}

// Moves the row and leaves the column alone; a return to the left edge is up to the caller. At the
// bottom row the text moves up instead of the cursor going down.
void new_line(Screen& screen) {
  if (screen.cursor.row >= screen.text_window.y2) {
    scroll_text_window_up(screen);
    screen.cursor.row = screen.text_window.y2;
  } else {
    ++screen.cursor.row;
  }
}

}  // namespace

void write_at(Screen& screen, Point at, Colours colours, std::string_view text) {
  std::uint8_t attribute = colours.attribute();
  store_linear(screen, at.x, at.y, text, &attribute);
}

void write_centred(Screen& screen, int x1, int x2, int y, Colours colours, std::string_view text) {
  text = cut_to_80(text);
  int width = x2 - x1 + 1;
  int length = static_cast<int>(text.size());
  // Ten characters between columns 1 and 80 start at 1 + 70 / 2 = 36. When the spare space is odd,
  // the extra blank falls on the right.
  int x = length >= width ? x1 : x1 + (width - length) / 2;
  write_at(screen, {x, y}, colours, text);
}

void write_text_only(Screen& screen, Point at, std::string_view text) {
  store_linear(screen, at.x, at.y, text, nullptr);
}

void recolour_region(Screen& screen, Rect region, Colours colours) {
  std::uint8_t attribute = colours.attribute();
  for (int y = region.y1; y <= region.y2; ++y) {
    for (int x = region.x1; x <= region.x2; ++x) {
      if (Cell* cell = screen.cell_at(x, y)) cell->attribute = attribute;
    }
  }
}

void clear_region(Screen& screen, Rect region, Colours colours) {
  // Without this limit the blanks would run on past the last column and wipe the start of the next
  // row.
  int x2 = std::min(region.x2, kColumns);
  std::string blanks = strings::repeat_character(' ', x2 - region.x1 + 1);
  for (int y = region.y1; y <= region.y2; ++y) write_at(screen, {region.x1, y}, colours, blanks);
}

void draw_box(Screen& screen, Rect box, Colours colours, BoxStyle style) {
  BoxCharacters c = box_characters(style);
  // The corners are drawn apart, so a box over columns 10 to 20 needs 9 characters here.
  std::string horizontal = strings::repeat_character(c.horizontal, box.x2 - box.x1 - 1);
  auto put = [&](int x, int y, char character) {
    write_at(screen, {x, y}, colours, std::string(1, character));
  };
  put(box.x1, box.y1, c.top_left);
  write_at(screen, {box.x1 + 1, box.y1}, colours, horizontal);
  put(box.x2, box.y1, c.top_right);
  for (int y = box.y1 + 1; y <= box.y2 - 1; ++y) {
    put(box.x1, y, c.vertical);
    put(box.x2, y, c.vertical);
  }
  put(box.x1, box.y2, c.bottom_left);
  write_at(screen, {box.x1 + 1, box.y2}, colours, horizontal);
  put(box.x2, box.y2, c.bottom_right);
}

void draw_filled_box(Screen& screen, Rect box, Colours colours, BoxStyle style) {
  draw_box(screen, box, colours, style);
  clear_region(screen, {box.x1 + 1, box.y1 + 1, box.x2 - 1, box.y2 - 1}, colours);
}

void fill_area(Screen& screen, Rect region, Colours colours, char c) {
  // Colours go first and characters second, because write_text_only leaves attributes alone.
  recolour_region(screen, region, colours);
  std::string row = strings::repeat_character(c, region.x2 - region.x1 + 1);
  for (int y = region.y1; y <= region.y2; ++y) write_text_only(screen, {region.x1, y}, row);
}

void write_in_window(Screen& screen, Point at, std::string_view text, Colours colours) {
  store_in_window(screen, at.x, at.y, text, colours.attribute());
}

void fill_in_window(Screen& screen, Point at, int count, char c, Colours colours) {
  // A negative count must stop here, before the cast to an unsigned size.
  if (count <= 0) return;
  store_in_window(screen, at.x, at.y,
                  std::string(static_cast<std::size_t>(std::min(count, 255)), c),
                  colours.attribute());
}

void draw_titled_frame(Screen& screen, Rect box, std::string_view title, Colours colours,
                       BoxStyle style) {
  // The positions that follow are relative to the current text window, unlike those of draw_box.
  const FrameSet& frame = style == BoxStyle::kDouble ? kDoubleFrameSet : kSingleFrameSet;
  auto fill = [&](int x, int y, int n, std::uint8_t c) {
    fill_in_window(screen, {x, y}, n, static_cast<char>(c), colours);
  };
  const int x1 = box.x1, y1 = box.y1, x2 = box.x2, y2 = box.y2;
  fill(x1, y1, 1, frame[0]);
  fill(x1 + 1, y1, x2 - x1 - 1, frame[1]);
  fill(x2, y1, 1, frame[2]);
  // The cut title is never given a negative length, even when x2 lies left of x1.
  title =
      title.substr(0, static_cast<std::size_t>(std::max(0, std::min<int>(title.size(), x2 - x1))));
  if (!title.empty()) {
    int length = static_cast<int>(title.size());
    // Drawn over the finished top line. In a frame over columns 1 to 20, a title of 5 starts at 2
    // + (19 - 5) / 2 = 9.
    write_in_window(screen, {x1 + 1 + (x2 - x1 - length) / 2, y1}, title, colours);
  }
  for (int y = y1 + 1; y <= y2 - 1; ++y) {
    fill(x1, y, 1, frame[3]);
    fill(x2, y, 1, frame[4]);
  }
  fill(x1, y2, 1, frame[5]);
  fill(x1 + 1, y2, x2 - x1 - 1, frame[6]);
  fill(x2, y2, 1, frame[7]);
}

void open_titled_panel(Screen& screen, Rect frame, std::string_view title, Colours text_colours,
                       Colours frame_colours, BoxStyle style) {
  // The frame is placed relative to the current text window, but set_text_window takes absolute
  // positions. The two agree only while the current window starts at (1, 1).
  draw_titled_frame(screen, frame, title, frame_colours, style);
  set_text_window(screen, {frame.x1 + 1, frame.y1 + 1, frame.x2 - 1, frame.y2 - 1});
  // Must be set before the clearing, which fills the panel with this attribute.
  screen.text_attribute = text_colours.attribute();
  clear_text_window(screen);
}

// Takes absolute positions and, on success, puts the cursor in the window's top left corner. A
// refused window leaves the cursor alone too.
void set_text_window(Screen& screen, Rect window) {
  // A window that does not fit the screen is refused, and the window set before it stays.
  if (window.x1 < 1 || window.y1 < 1 || window.x2 > kColumns || window.y2 > kRows ||
      window.x1 > window.x2 || window.y1 > window.y2) {
    return;
  }
  screen.text_window = TextWindow{window.x1, window.y1, window.x2, window.y2};
  screen.cursor.column = window.x1;
  screen.cursor.row = window.y1;
  // A screen drawn afresh has no focus until it sets one.
  if (window.width() == kColumns && window.height() == kRows) {
    screen.focus_on(0, 0);
    // Column 0 means no key line to reader_cursor, which then no longer places the cursor on an
    // old one.
    screen.reader.key_line_column = screen.reader.key_line_row = 0;
  }
}

void clear_text_window(Screen& screen) {
  const TextWindow& window = screen.text_window;
  for (int y = window.y1; y <= window.y2; ++y) {
    for (int x = window.x1; x <= window.x2; ++x)
      *screen.cell_at(x, y) = Cell{' ', screen.text_attribute};
  }
  screen.cursor.column = window.x1;
  screen.cursor.row = window.y1;
  // A screen drawn afresh has no focus until it sets one.
  if (window.width() == kColumns && window.height() == kRows) {
    screen.focus_on(0, 0);
    screen.reader.key_line_column = screen.reader.key_line_row = 0;
  }
}

void set_text_colours(Screen& screen, Colours colours) {
  screen.text_attribute = colours.attribute();
}

void set_text_foreground(Screen& screen, Colour foreground, bool blink) {
  // Replaces the low four bits and the blink bit and keeps the background: 0x17 with foreground 14
  // and blink becomes 0x9E.
  int colour = (foreground & 0x0F) | (blink ? 0x80 : 0);
  screen.text_attribute = static_cast<std::uint8_t>((screen.text_attribute & 0x70) | colour);
}

void set_text_background(Screen& screen, Colour background) {
  // Keeps the blink bit and foreground: 0x9E with background 4 becomes 0xCE. Only three bits fit,
  // so a background of 12 also gives 4.
  screen.text_attribute =
      static_cast<std::uint8_t>((screen.text_attribute & 0x8F) | ((background & 7) << 4));
}

void place_cursor(Screen& screen, int x, int y) {
  const TextWindow& window = screen.text_window;
  if (x < 1 || y < 1 || x > window.width() || y > window.height()) return;
  // Both counts start at 1, hence the -1: x = 3 in a window that starts at column 10 is column 12.
  screen.cursor.column = window.x1 + x - 1;
  screen.cursor.row = window.y1 + y - 1;
}

void write_text(Screen& screen, std::string_view text) {
  const TextWindow& window = screen.text_window;
  for (char c : text) {
    switch (c) {
      case '\r': screen.cursor.column = window.x1; break;
      case '\n': new_line(screen); break;
      case '\a': screen.console().beep(); break;
      case '\b':
        // Steps back without erasing, and stops at the window's left edge.
        if (screen.cursor.column > window.x1) --screen.cursor.column;
        break;
      default:
        if (Cell* cell = screen.cell_at(screen.cursor.column, screen.cursor.row)) {
          *cell = Cell{static_cast<std::uint8_t>(c), screen.text_attribute};
        }
        // Wraps as soon as the last column is filled, so a character in the bottom right cell
        // scrolls the window at once.
        if (++screen.cursor.column > window.x2) {
          screen.cursor.column = window.x1;
          new_line(screen);
        }
    }
  }
}

void write_line(Screen& screen, std::string_view text) {
  write_text(screen, text);
  // Both characters are needed, as '\n' alone keeps the column. A text that exactly fills a row
  // has already wrapped, so a blank row follows it.
  write_text(screen, "\r\n");
}

}  // namespace olvarine::screen
