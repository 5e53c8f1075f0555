// The main menu: Play, Create, Instructions, Other Programs and Quit over the menu backdrop.
#pragma once

#include "program/program.h"
#include "screen/pick_menu.h"

namespace olvarine::shell {

inline constexpr int kMainMenuQuit = 5;

// The main menu's record: numbered items in one column, centred from row 10, where Esc and the
// right button move to Quit instead of leaving.
screen::MenuRecord main_menu_record(const screen::Screen& screen);

// Runs the main menu until Quit is chosen; each other item runs its whole path and comes back to
// the menu, which reopens on that item.
void run_main_menu(program::Program& program);

}  // namespace olvarine::shell
