#include "shell/main_menu.h"

#include "editor/puzzle_file_editing.h"
#include "play/puzzle_selection.h"
#include "program/backdrop.h"
#include "screen/keyboard.h"
#include "shell/instructions.h"
#include "shell/other_programs.h"
#include "shell/shell_menu.h"

namespace olvarine::shell {

using namespace screen::drawing;
using program::Program;

namespace {

// The paths behind the menu items. Each returns to the menu when its path is done.
void play_olvarine(Program& program) { play::choose_and_play_puzzles(program); }
void create_olvarine(Program& program) { editor::edit_puzzle_file(program); }

}  // namespace

screen::MenuRecord main_menu_record(const screen::Screen& screen) {
  return shell_menu_record(
      screen, "O L V A R I N E",
      {"Play Olvarine", "Create Olvarine", "Instructions", "Other Programs", "Quit"});
}

void run_main_menu(Program& program) {
  screen::Screen& screen = program.screen;
  const screen::MenuRecord menu = main_menu_record(screen);
  program::draw_menu_backdrop(screen);
  std::int16_t selected_item = 1;
  for (;;) {
    screen::flush_keyboard(screen);
    std::int16_t exit_code = 0;
    screen::run_pick_menu(screen, menu, false, selected_item, exit_code);
    switch (selected_item) {
      case 1: play_olvarine(program); break;
      case 2: create_olvarine(program); break;
      case 3: show_instructions(program); break;
      case 4: show_other_programs(program); break;
      default: return;
    }
    program::draw_menu_backdrop(screen);
  }
}

}  // namespace olvarine::shell
