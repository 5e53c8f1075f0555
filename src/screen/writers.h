// Writing text and frames straight into the screen cells, and the console text services.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "screen/drawing.h"
#include "screen/screen.h"

namespace olvarine::screen {

// The whole 80x25 screen.
inline constexpr Rect kWholeScreen = {1, 1, kColumns, kRows};

// The shade that patterned backgrounds are filled with (178).
inline constexpr char kPatternCharacter = '\xB2';

// --- direct writers: absolute positions, no clipping (text past column 80 goes on at column 1 of
// the next row; cells past the end of the screen are dropped), strings cut to 80 characters.
void write_at(Screen& screen, Point at, Colours colours, std::string_view text);
// The text centred between columns x1 and x2 of row y (from x1 when it is as wide or wider).
void write_centred(Screen& screen, int x1, int x2, int y, Colours colours, std::string_view text);
void write_text_only(Screen& screen, Point at, std::string_view text);
void recolour_region(Screen& screen, Rect region, Colours colours);
void clear_region(Screen& screen, Rect region, Colours colours);
void draw_box(Screen& screen, Rect box, Colours colours, BoxStyle style);
void draw_filled_box(Screen& screen, Rect box, Colours colours, BoxStyle style);
// fill area: recolour, then character c in every cell of the rectangle.
void fill_area(Screen& screen, Rect region, Colours colours, char c);

// --- writers relative to the text window, clipped to it.
void write_in_window(Screen& screen, Point at, std::string_view text, Colours colours);
void fill_in_window(Screen& screen, Point at, int count, char c, Colours colours);
// A frame of single or double lines (any other style draws single lines) with the title centred in
// its top line.
void draw_titled_frame(Screen& screen, Rect frame, std::string_view title, Colours colours,
                       BoxStyle style);
// A titled frame whose inside becomes the text window, cleared in the text colours.
void open_titled_panel(Screen& screen, Rect frame, std::string_view title, Colours text_colours,
                       Colours frame_colours, BoxStyle style);

// --- console text services
void set_text_window(Screen& screen, Rect window);
void clear_text_window(Screen& screen);
void set_text_colours(Screen& screen, Colours colours);
// A blinking foreground sets the attribute's blink bit.
void set_text_foreground(Screen& screen, Colour foreground, bool blink = false);
void set_text_background(Screen& screen, Colour background);
// Cursor to (x, y) of the text window.
void place_cursor(Screen& screen, int x, int y);
// Text at the cursor in the current text attribute: advances the cursor, wraps at the window's
// right edge, scrolls the window up at its bottom; carriage return and line feed move the cursor.
void write_text(Screen& screen, std::string_view text);
// write_text, then carriage return and line feed.
void write_line(Screen& screen, std::string_view text);

}  // namespace olvarine::screen
