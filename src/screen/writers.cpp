#include "screen/writers.h"

#include <algorithm>

namespace olvarine::screen {
namespace {

constexpr std::size_t kMaxText = 80;

std::string_view cut_to_80(std::string_view text) {
  return text.substr(0, std::min(text.size(), kMaxText));
}

struct BoxCharacters {
  char top_left, horizontal, top_right, vertical, bottom_left, bottom_right;
};

BoxCharacters box_characters(int box_style) {
  switch (box_style) {
    case 0: return {' ', ' ', ' ', ' ', ' ', ' '};
    case 1: return {'\xDA', '\xC4', '\xBF', '\xB3', '\xC0', '\xD9'};
    case 2: return {'\xC9', '\xCD', '\xBB', '\xBA', '\xC8', '\xBC'};
    case 3: return {'\xD6', '\xC4', '\xB7', '\xBA', '\xD3', '\xBD'};
    case 4: return {'\xD5', '\xCD', '\xB8', '\xB3', '\xD4', '\xBE'};
    default: {
      char c = static_cast<char>(box_style);
      return {c, c, c, c, c, c};
    }
  }
}

// Stores characters (and attributes, when given) from the linear position of (x, y) onwards, the
// way video memory lies: past column 80 the text goes on at column 1 of the next row.
void store_linear(Screen& screen, int x, int y, std::string_view text,
                  const std::uint8_t* attribute) {
  long index = static_cast<long>(y - 1) * kColumns + (x - 1);
  for (char c : cut_to_80(text)) {
    if (index >= 0 && index < static_cast<long>(screen.cells().size())) {
      Cell& cell = screen.cells()[static_cast<std::size_t>(index)];
      cell.character = static_cast<std::uint8_t>(c);
      if (attribute) cell.attribute = *attribute;
    }
    ++index;
  }
}

// Writes into the text window at window position (x, y), cut at its right edge.
void store_in_window(Screen& screen, int x, int y, std::string_view text, std::uint8_t attribute) {
  const TextWindow& window = screen.text_window;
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
  for (int y = window.y1; y < window.y2; ++y) {
    for (int x = window.x1; x <= window.x2; ++x) *screen.cell_at(x, y) = *screen.cell_at(x, y + 1);
  }
  for (int x = window.x1; x <= window.x2; ++x) {
    *screen.cell_at(x, window.y2) = Cell{' ', screen.text_attribute};
  }
}

void new_line(Screen& screen) {
  if (screen.cursor.row >= screen.text_window.y2) {
    scroll_text_window_up(screen);
    screen.cursor.row = screen.text_window.y2;
  } else {
    ++screen.cursor.row;
  }
}

}  // namespace

std::string repeat_character(char c, int n) {
  if (n <= 0) return {};
  if (n > static_cast<int>(kMaxText)) return std::string(1, c);
  return std::string(static_cast<std::size_t>(n), c);
}

void write_at(Screen& screen, int x, int y, int foreground, int background, std::string_view text) {
  std::uint8_t attribute = attribute_of(foreground, background);
  store_linear(screen, x, y, text, &attribute);
}

void write_centred(Screen& screen, int x1, int x2, int y, int foreground, int background,
                   std::string_view text) {
  text = cut_to_80(text);
  int width = x2 - x1 + 1;
  int length = static_cast<int>(text.size());
  int x = length >= width ? x1 : x1 + (width - length) / 2;
  write_at(screen, x, y, foreground, background, text);
}

void write_text_only(Screen& screen, int x, int y, std::string_view text) {
  store_linear(screen, x, y, text, nullptr);
}

void recolour_region(Screen& screen, int x1, int y1, int x2, int y2, int foreground,
                     int background) {
  std::uint8_t attribute = attribute_of(foreground, background);
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      if (Cell* cell = screen.cell_at(x, y)) cell->attribute = attribute;
    }
  }
}

void clear_region(Screen& screen, int x1, int y1, int x2, int y2, int foreground, int background) {
  x2 = std::min(x2, kColumns);
  std::string blanks = repeat_character(' ', x2 - x1 + 1);
  for (int y = y1; y <= y2; ++y) write_at(screen, x1, y, foreground, background, blanks);
}

void draw_box(Screen& screen, int x1, int y1, int x2, int y2, int foreground, int background,
              int box_style) {
  BoxCharacters box = box_characters(box_style);
  std::string horizontal = repeat_character(box.horizontal, x2 - x1 - 1);
  auto put = [&](int x, int y, char c) {
    write_at(screen, x, y, foreground, background, std::string(1, c));
  };
  put(x1, y1, box.top_left);
  write_at(screen, x1 + 1, y1, foreground, background, horizontal);
  put(x2, y1, box.top_right);
  for (int y = y1 + 1; y <= y2 - 1; ++y) {
    put(x1, y, box.vertical);
    put(x2, y, box.vertical);
  }
  put(x1, y2, box.bottom_left);
  write_at(screen, x1 + 1, y2, foreground, background, horizontal);
  put(x2, y2, box.bottom_right);
}

void draw_filled_box(Screen& screen, int x1, int y1, int x2, int y2, int foreground, int background,
                     int box_style) {
  draw_box(screen, x1, y1, x2, y2, foreground, background, box_style);
  clear_region(screen, x1 + 1, y1 + 1, x2 - 1, y2 - 1, foreground, background);
}

void fill_area(Screen& screen, int x1, int y1, int x2, int y2, int foreground, int background,
               char c) {
  recolour_region(screen, x1, y1, x2, y2, foreground, background);
  std::string row = repeat_character(c, x2 - x1 + 1);
  for (int y = y1; y <= y2; ++y) write_text_only(screen, x1, y, row);
}

void write_in_window(Screen& screen, int x, int y, std::string_view text, std::uint8_t attribute) {
  store_in_window(screen, x, y, text, attribute);
}

void fill_in_window(Screen& screen, int x, int y, int count, char c, std::uint8_t attribute) {
  if (count <= 0) return;
  store_in_window(screen, x, y, std::string(static_cast<std::size_t>(std::min(count, 255)), c),
                  attribute);
}

void draw_titled_frame(Screen& screen, int x1, int y1, int x2, int y2, std::string_view title,
                       std::uint8_t attribute, const FrameSet& frame) {
  auto fill = [&](int x, int y, int n, std::uint8_t c) {
    fill_in_window(screen, x, y, n, static_cast<char>(c), attribute);
  };
  fill(x1, y1, 1, frame[0]);
  fill(x1 + 1, y1, x2 - x1 - 1, frame[1]);
  fill(x2, y1, 1, frame[2]);
  title =
      title.substr(0, static_cast<std::size_t>(std::max(0, std::min<int>(title.size(), x2 - x1))));
  if (!title.empty()) {
    int length = static_cast<int>(title.size());
    write_in_window(screen, x1 + 1 + (x2 - x1 - length) / 2, y1, title, attribute);
  }
  for (int y = y1 + 1; y <= y2 - 1; ++y) {
    fill(x1, y, 1, frame[3]);
    fill(x2, y, 1, frame[4]);
  }
  fill(x1, y2, 1, frame[5]);
  fill(x1 + 1, y2, x2 - x1 - 1, frame[6]);
  fill(x2, y2, 1, frame[7]);
}

void open_titled_panel(Screen& screen, int x1, int y1, int x2, int y2, std::string_view title,
                       std::uint8_t text_attribute, std::uint8_t frame_attribute,
                       const FrameSet& frame_set) {
  draw_titled_frame(screen, x1, y1, x2, y2, title, frame_attribute, frame_set);
  set_text_window(screen, x1 + 1, y1 + 1, x2 - 1, y2 - 1);
  screen.text_attribute = text_attribute;
  clear_text_window(screen);
}

void set_text_window(Screen& screen, int x1, int y1, int x2, int y2) {
  // A window that does not fit the screen is refused, as the console always did.
  if (x1 < 1 || y1 < 1 || x2 > kColumns || y2 > kRows || x1 > x2 || y1 > y2) return;
  screen.text_window = TextWindow{x1, y1, x2, y2};
  screen.cursor.column = x1;
  screen.cursor.row = y1;
}

void clear_text_window(Screen& screen) {
  const TextWindow& window = screen.text_window;
  for (int y = window.y1; y <= window.y2; ++y) {
    for (int x = window.x1; x <= window.x2; ++x)
      *screen.cell_at(x, y) = Cell{' ', screen.text_attribute};
  }
  screen.cursor.column = window.x1;
  screen.cursor.row = window.y1;
}

void set_text_colours(Screen& screen, int foreground, int background) {
  screen.text_attribute = attribute_of(foreground, background);
}

void set_text_foreground(Screen& screen, int foreground) {
  // Values above 15 set the blink bit, as the PC console did (14 + 128 is blinking yellow).
  int colour = foreground > 15 ? (foreground & 0x0F) | 0x80 : foreground & 0x0F;
  screen.text_attribute = static_cast<std::uint8_t>((screen.text_attribute & 0x70) | colour);
}

void set_text_background(Screen& screen, int background) {
  screen.text_attribute =
      static_cast<std::uint8_t>((screen.text_attribute & 0x8F) | ((background & 7) << 4));
}

void place_cursor(Screen& screen, int x, int y) {
  const TextWindow& window = screen.text_window;
  if (x < 1 || y < 1 || x > window.width() || y > window.height()) return;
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
        if (screen.cursor.column > window.x1) --screen.cursor.column;
        break;
      default:
        if (Cell* cell = screen.cell_at(screen.cursor.column, screen.cursor.row)) {
          *cell = Cell{static_cast<std::uint8_t>(c), screen.text_attribute};
        }
        if (++screen.cursor.column > window.x2) {
          screen.cursor.column = window.x1;
          new_line(screen);
        }
    }
  }
}

void write_line(Screen& screen, std::string_view text) {
  write_text(screen, text);
  write_text(screen, "\r\n");
}

}  // namespace olvarine::screen
