/*
 * Builds the five-item main menu on the shared shell menu and maps each chosen number to the path
 * it starts. The loop, the backdrop and the reopening on the last item belong to run_shell_menu;
 * the switch here only answers whether to come back. The case numbers follow the order of the item
 * texts, so the two must change together.
 */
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
  screen::MenuRecord menu = shell_menu_record(
      screen, "O L V A R I N E",
      {"Play Olvarine", "Create Olvarine", "Instructions", "Other Programs", "Quit"});
  menu.reader_name = "Main menu";
  return menu;
}

void run_main_menu(Program& program) {
  run_shell_menu(program.screen, main_menu_record(program.screen), [&](int item) {
    switch (item) {
      case 1: play_olvarine(program); return true;
      case 2: create_olvarine(program); return true;
      case 3: show_instructions(program); return true;
      case 4: show_other_programs(program); return true;
      // Quit, item 5, lands here, and false ends the loop in run_shell_menu.
      default: return false;
    }
  });
}

}  // namespace olvarine::shell
