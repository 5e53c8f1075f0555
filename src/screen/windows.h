// Window services: windows over saved screen areas, the cursor, the one-line message box.
#pragma once

#include <string_view>

#include "screen/drawing.h"
#include "screen/screen.h"

namespace olvarine::screen {

// Saves what lies under the window (and its shadow), the cursor and its shape, then draws a filled
// box; the shadowed styles draw the frame of their unshadowed twin and a shadow. An eleventh window
// is skipped.
void open_window(Screen& screen, Rect window, Colours colours, BoxStyle style);
// Restores the most recent open window's cells and cursor; nothing when no window is open.
void close_window(Screen& screen);

void hide_cursor(Screen& screen);
// Lines 6..7 on a colour display, 12..13 otherwise.
void show_cursor(Screen& screen);
void set_cursor_shape(Screen& screen, int start_line, int end_line);
// N normal (6, 7), O off (14, 0), F full block (0, 7), H half (4, 6), in either case; other letters
// change nothing.
void set_cursor_by_letter(Screen& screen, char letter);
Cursor read_cursor(const Screen& screen);

// A window from (x, y) to (x + length + 1, y + 2) holding the message, shown until a key is
// pressed.
void message_box(Screen& screen, Point at, Colours colours, BoxStyle style,
                 std::string_view message);

}  // namespace olvarine::screen
