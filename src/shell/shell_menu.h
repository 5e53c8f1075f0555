// The look that the main menu and the instructions menu share.
#pragma once

#include <initializer_list>
#include <string_view>

#include "screen/pick_menu.h"

namespace olvarine::shell {

// A menu over the menu backdrop: the title line above "Version 2.3", the items numbered in one
// column, centred across the screen from row 10 in a double frame with a shadow, black on cyan
// with a white-on-red highlight and a blue frame, side gap 3, and Esc moving to the last item
// instead of leaving. The colours are the same on a monochrome display.
screen::MenuRecord shell_menu_record(const screen::Screen& screen, std::string_view title_line_1,
                                     std::initializer_list<std::string_view> items);

}  // namespace olvarine::shell
