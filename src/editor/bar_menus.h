// The puzzle editor's bar menus, run by the bar menu widget: the file menu (Add, View, Quit), the
// puzzle menu (Edit, Delete, Quit) and the save menu of the check screen (Save, Abandon).
#pragma once

#include "screen/bar_menu.h"

namespace olvarine::editor {

extern const screen::BarMenu kFileMenu;
extern const screen::BarMenu kPuzzleMenu;
extern const screen::BarMenu kSaveMenu;

}  // namespace olvarine::editor
