// Writing text and frames straight into the screen cells, and the console text services.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "screen/screen.h"

namespace olvarine::screen {

constexpr std::uint8_t attribute_of(int foreground, int background) {
  return static_cast<std::uint8_t>(background * 16 + foreground);
}

// Frame characters in the order top-left, top, top-right, left, right, bottom-left, bottom,
// bottom-right.
using FrameSet = std::array<std::uint8_t, 8>;
inline constexpr FrameSet kSingleFrameSet = {218, 196, 191, 179, 179, 192, 196, 217};
inline constexpr FrameSet kDoubleFrameSet = {201, 205, 187, 186, 186, 200, 205, 188};

// n copies of c; more than 80 gives a single c, 0 or less an empty string.
std::string repeat_character(char c, int n);

// --- direct writers: absolute positions, no clipping (text past column 80 goes on at column 1 of the
// next row; cells past the end of the screen are dropped), strings cut to 80 characters.
void write_at(Screen& screen, int x, int y, int foreground, int background, std::string_view text);
void write_centred(Screen& screen, int x1, int x2, int y, int foreground, int background,
                   std::string_view text);
void write_text_only(Screen& screen, int x, int y, std::string_view text);
void recolour_region(Screen& screen, int x1, int y1, int x2, int y2, int foreground, int background);
void clear_region(Screen& screen, int x1, int y1, int x2, int y2, int foreground, int background);
void draw_box(Screen& screen, int x1, int y1, int x2, int y2, int foreground, int background,
              int box_style);
void draw_filled_box(Screen& screen, int x1, int y1, int x2, int y2, int foreground,
                     int background, int box_style);
// fill area: recolour, then character c in every cell of the rectangle.
void fill_area(Screen& screen, int x1, int y1, int x2, int y2, int foreground, int background,
               char c);

// --- writers relative to the text window, clipped to it.
void write_in_window(Screen& screen, int x, int y, std::string_view text, std::uint8_t attribute);
void fill_in_window(Screen& screen, int x, int y, int count, char c, std::uint8_t attribute);
void draw_titled_frame(Screen& screen, int x1, int y1, int x2, int y2, std::string_view title,
                       std::uint8_t attribute, const FrameSet& frame_set);
void open_titled_panel(Screen& screen, int x1, int y1, int x2, int y2, std::string_view title,
                       std::uint8_t text_attribute, std::uint8_t frame_attribute,
                       const FrameSet& frame_set);

// --- console text services
void set_text_window(Screen& screen, int x1, int y1, int x2, int y2);
void clear_text_window(Screen& screen);
void set_text_colours(Screen& screen, int foreground, int background);
void set_text_foreground(Screen& screen, int foreground);
void set_text_background(Screen& screen, int background);
// Cursor to (x, y) of the text window.
void place_cursor(Screen& screen, int x, int y);
// Text at the cursor in the current text attribute: advances the cursor, wraps at the window's right
// edge, scrolls the window up at its bottom; carriage return and line feed move the cursor.
void write_text(Screen& screen, std::string_view text);
// write_text, then carriage return and line feed.
void write_line(Screen& screen, std::string_view text);

}  // namespace olvarine::screen
