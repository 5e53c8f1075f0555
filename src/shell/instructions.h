// The instructions menu and its three pages of help: how to play, how to create puzzles, and how
// puzzle files are shared.
#pragma once

#include "program/program.h"
#include "screen/pick_menu.h"

namespace olvarine::shell {

inline constexpr int kInstructionsReturn = 4;
// How long an instruction page stays when nobody presses anything.
inline constexpr int kInstructionPageWait = 60000;  // ms

// The instructions menu's record: like the main menu, four numbered items from row 10, Esc moving
// to "Return to Main Menu".
screen::MenuRecord instructions_menu_record(const screen::Screen& screen);

// Runs the instructions menu over the menu backdrop until "Return to Main Menu" is chosen; after
// each page the backdrop is drawn again and the menu comes back on the page just read.
void show_instructions(program::Program& program);

enum class InstructionPage { kPlay = 1, kCreate = 2, kSharing = 3 };

// One page in its window, until a key or a mouse button or a minute has passed; the window is
// closed again.
void show_instruction_page(screen::Screen& screen, InstructionPage page);

}  // namespace olvarine::shell
