/*
 * Gives the shell's menus one look and one loop. shell_menu_record starts from the screen's
 * defaults and then overrides fields, so the defaults must be set first. run_shell_menu draws the
 * backdrop, lets the player pick, hands the number to the caller's function and goes round until
 * that function returns false.
 */
#include "shell/shell_menu.h"

#include <string>

#include "program/backdrop.h"
#include "program/version.h"
#include "screen/keyboard.h"

namespace olvarine::shell {

using namespace screen::drawing;

screen::MenuRecord shell_menu_record(const screen::Screen& screen, std::string_view title_line_1,
                                     std::initializer_list<std::string_view> items) {
  screen::MenuRecord menu;
  screen::set_menu_defaults(screen, menu);
  menu.title_line_1 = std::string(title_line_1);
  menu.title_line_2 = program::kVersionLine;
  std::size_t index = 0;
  for (std::string_view item : items) {
    // Texts beyond the record's room are left out, and item_count is taken from the same index, so
    // it matches the texts stored.
    if (index < menu.item_texts.size()) menu.item_texts[index++] = std::string(item);
  }
  menu.item_count = static_cast<std::int16_t>(index);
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

void run_shell_menu(screen::Screen& screen, const screen::MenuRecord& menu,
                    const std::function<bool(int item)>& run_item) {
  program::draw_menu_backdrop(screen);
  std::int16_t selected_item = 1;
  for (;;) {
    // Keys still waiting from the path that just ended must not choose an item.
    screen::flush_keyboard(screen);
    selected_item = screen::run_pick_menu(screen, menu, false, selected_item).selected_item;
    if (!run_item(selected_item)) return;
    program::draw_menu_backdrop(screen);
  }
}

}  // namespace olvarine::shell
