// The bar menu: two to four words across row 24, one highlighted, with the highlighted word's help
// line on row 25. Left and Right move with wrap-around; Enter or a word's first letter chooses. It
// cannot be cancelled.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "screen/screen.h"

namespace olvarine::screen {

inline constexpr int kBarRow = 24;
inline constexpr int kBarHelpRow = 25;

struct BarMenuItem {
  std::int16_t column = 0;  // where the item starts on the bar row
  std::string item_text;    // its first character is the item's hot letter (up to 20 characters)
  std::string help_line;    // shown on the help row while the item is highlighted (up to 78)
};

struct BarMenu {
  std::int16_t item_count = 0;  // items 1..count are in use, in screen order
  std::array<BarMenuItem, 4> items;
};

// Runs the menu until Enter or a hot letter, from first_item highlighted (1..count; another number
// opens on item 1), and returns the chosen item. Callers keep it, so that a menu shown again opens
// on the last choice. The bar stays on the screen.
std::int16_t run_bar_menu(Screen& screen, const BarMenu& menu, std::int16_t first_item);

// The whole bar on rows 24 and 25, with the current item highlighted and its help line.
void draw_bar(Screen& screen, const BarMenu& menu, std::int16_t current);
// One item (1..count), with its help line on the help row when with_help.
void draw_bar_item(Screen& screen, const BarMenu& menu, std::int16_t item, bool highlighted,
                   bool with_help);
// For the reader mode: the focus on the current item and the sentence that names it with its
// place; on entering, its help line and the keys too.
void say_bar_item(Screen& screen, const BarMenu& menu, std::int16_t current, bool entering);
// The first item whose text begins with the letter; none when no item does.
std::optional<std::int16_t> find_hot_letter(const BarMenu& menu, std::uint8_t letter);

}  // namespace olvarine::screen
