// The pick menu: a framed list of up to 30 choices under one or two title lines, in one or more
// columns, chosen with the arrows, the mouse, Enter, or directly by number, letter, function key or
// hot letter.
#pragma once

#include <cstdint>
#include <optional>

#include "screen/pick_menu_layout.h"
#include "screen/screen.h"

namespace olvarine::screen {

// Fills the record with the defaults: no titles, item 1 empty, no items, one column of numbered
// items centred on the screen, box style 5, side gap 5, Esc allowed, no hook, and the colours of
// the display in use. Item texts 2..30 stay as they were.
void set_menu_defaults(const Screen& screen, MenuRecord& menu);

// How a run of the menu ended.
struct PickResult {
  static constexpr std::int16_t kChosen = 0;  // Enter, the left button or a direct choice
  static constexpr std::int16_t kLeft = 1;    // Esc or the right button, when Esc is allowed

  std::int16_t selected_item = 1;  // the chosen item, or the one highlighted when the menu was left
  std::int16_t exit_code = kChosen;  // or what the exit hook set when it ended the menu
};

// A menu being run: its record, its layout and the highlighted item. A key changes it;
// draw_pick_menu and draw_pick_menu_highlight show it.
class PickMenu {
 public:
  // From first_item highlighted, kept on an item that is shown.
  PickMenu(const MenuRecord& menu, std::int16_t first_item);

  // Acts on one key (after the exit hook has seen it) and returns the exit code when the menu
  // ends. hook_exit_code is what the exit hook set, for a key code of 0 by which it ends the menu.
  std::optional<std::int16_t> handle_key(std::uint8_t key, std::int16_t hook_exit_code);

  const MenuRecord& record() const { return menu_; }
  const MenuLayout& layout() const { return layout_; }
  std::int16_t selected() const { return selected_; }

 private:
  void move_to(int item);
  std::optional<std::int16_t> choose(int item);
  std::optional<std::int16_t> choose_by_letter(std::uint8_t key);
  void move_down();
  void move_up();

  const MenuRecord& menu_;
  MenuLayout layout_;
  std::int16_t selected_;
};

// The whole menu with its highlighted item. in_window opens a window for it, which keeps what
// lay under it; otherwise it is drawn straight onto the screen.
void draw_pick_menu(Screen& screen, const PickMenu& menu, bool in_window);
// Moves the highlight from item `before` to the menu's highlighted item.
void draw_pick_menu_highlight(Screen& screen, const PickMenu& menu, std::int16_t before);

// For the reader mode: the focus on the highlighted item and the sentence that names it with its
// place; on entering, the menu's name first and the keys after.
void say_pick_menu_item(Screen& screen, const PickMenu& menu, bool entering);

// Runs the menu from first_item highlighted (1..item count). With remove_when_done the menu lies
// in a window that is closed before returning; otherwise it stays on the screen.
PickResult run_pick_menu(Screen& screen, const MenuRecord& menu, bool remove_when_done,
                         std::int16_t first_item);

}  // namespace olvarine::screen
