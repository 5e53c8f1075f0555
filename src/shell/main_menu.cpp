#include "shell/main_menu.h"

#include "editor/puzzle_file_editing.h"
#include "play/puzzle_selection.h"
#include "program/backdrop.h"
#include "screen/keyboard.h"
#include "shell/instructions.h"
#include "shell/other_programs.h"

namespace olvarine::shell {

using namespace screen::drawing;
using program::Program;

namespace {

// The paths behind the menu items. Each returns to the menu when its path is done.
void play_olvarine(Program& program) { play::choose_and_play_puzzles(program); }
void create_olvarine(Program& program) { editor::edit_puzzle_file(program); }

}  // namespace

screen::MenuRecord main_menu_record(const screen::Screen& screen) {
  screen::MenuRecord menu;
  screen::set_menu_defaults(screen, menu);
  menu.title_line_1 = "O L V A R I N E";
  menu.title_line_2 = "Version 2.3";
  menu.item_texts[0] = "Play Olvarine";
  menu.item_texts[1] = "Create Olvarine";
  menu.item_texts[2] = "Instructions";
  menu.item_texts[3] = "Other Programs";
  menu.item_texts[4] = "Quit";
  menu.item_count = 5;
  menu.items_per_line = 1;
  menu.prefix_kind = screen::kNumberPrefix;
  menu.left_column = 0;
  menu.top_row = 10;
  menu.box_style = BoxStyle::kDoubleShadowed;
  menu.highlight = on(kWhite, kRed);
  menu.normal = on(kBlack, kCyan);
  menu.frame_foreground = kBlue;
  menu.side_gap = 3;
  menu.esc_allowed = false;
  return menu;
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
