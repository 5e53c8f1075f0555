// The screen that lies under the main menu and the instructions menu, and the status line on
// row 25.
#pragma once

#include "screen/screen.h"

namespace olvarine::program {

// Row 25: the maker's name centred in 80 blanks, light grey on black.
void draw_status_line(screen::Screen& screen);
// The patterned blue screen with the header bar on rows 1..3 and the status line.
void draw_menu_backdrop(screen::Screen& screen);

}  // namespace olvarine::program
