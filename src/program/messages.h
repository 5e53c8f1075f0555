// The small messages that several screens show.
#pragma once

#include <initializer_list>
#include <string_view>

#include "screen/screen.h"

namespace olvarine::program {

// A message box in yellow on red with a double frame, centred across the screen on row 5, shown
// until a key is pressed.
void show_message(screen::Screen& screen, std::string_view message);
// The same box around several lines, one under another, as wide as the longest.
void show_message(screen::Screen& screen, std::initializer_list<std::string_view> lines);

}  // namespace olvarine::program
