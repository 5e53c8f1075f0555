// The look that the main menu and the instructions menu share.
#pragma once

#include <functional>
#include <initializer_list>
#include <string_view>

#include "screen/pick_menu.h"

namespace olvarine::shell {

// A menu over the menu backdrop: the title line above the version line, the items numbered in one
// column, centred across the screen from row 10 in a double frame with a shadow, black on cyan
// with a white-on-red highlight and a blue frame, side gap 3, and Esc moving to the last item
// instead of leaving. The colours are the same on a monochrome display.
screen::MenuRecord shell_menu_record(const screen::Screen& screen, std::string_view title_line_1,
                                     std::initializer_list<std::string_view> items);

// Runs such a menu over the menu backdrop, from its first item, until `run_item` says to leave:
// each chosen item runs `run_item` with its number (true to come back), after which the backdrop
// is drawn again and the menu reopens on that item.
void run_shell_menu(screen::Screen& screen, const screen::MenuRecord& menu,
                    const std::function<bool(int item)>& run_item);

}  // namespace olvarine::shell
