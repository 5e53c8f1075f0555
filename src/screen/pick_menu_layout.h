// The pick menu's description and its layout: what a caller asks for, and the corrected settings,
// prefixed item texts and edges that it is drawn from. Pure: nothing here touches a screen.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "screen/drawing.h"
#include "screen/screen.h"

namespace olvarine::screen {

inline constexpr int kMaxMenuItems = 30;
inline constexpr std::size_t kMenuTextCapacity = 40;  // longer titles and items are cut to this

enum PrefixKind : std::uint8_t {
  kNoPrefix = 0,
  kNumberPrefix = 1,
  kLetterPrefix = 2,
  kFunctionKeyPrefix = 3,
  kHotLetter = 4,
};

// Called after every key with the key code (which it may change; 0 ends the menu), the current item
// and the exit code (which it may set for a menu it ends).
using MenuExitHook =
    std::function<void(std::uint8_t& key_code, std::int16_t current_item, std::int16_t& exit_code)>;

// The caller's description of a menu. Running the menu never changes it.
struct MenuRecord {
  std::string title_line_1;
  std::string title_line_2;
  std::string reader_name;  // what the reader mode calls the menu; empty: its first title
  std::array<std::string, kMaxMenuItems> item_texts;
  std::int16_t item_count = 0;
  std::uint8_t items_per_line = 1;
  PrefixKind prefix_kind = kNumberPrefix;  // a value past kHotLetter counts as kNoPrefix
  std::uint8_t left_column = 0;            // 0 centres the menu across the screen
  std::uint8_t top_row = 0;                // 0 centres it down the screen
  // The frames 0..4 and the shadowed ones 5..9; any other value counts as kBlank.
  BoxStyle box_style = BoxStyle::kBlankShadowed;
  // The highlighted item; its foreground is also the titles' and the hot letters'.
  Colours highlight = on(kWhite, kRed);
  Colours normal = on(kLightGrey, kBlue);  // the menu area, titles, frame and other items
  Colour frame_foreground = kLightRed;     // the frame and the highlight marker
  std::uint8_t side_gap = 5;               // blank columns between the frame and the items
  bool esc_allowed = true;
  MenuExitHook exit_hook;  // empty: a hook that does nothing
};

// The working copy that the menu is drawn from: the corrected settings, the prefixed item texts
// evened out to one width, and the menu's edges.
struct MenuLayout {
  std::string title_line_1;
  std::string title_line_2;
  std::array<std::string, kMaxMenuItems> item_texts;
  int item_count = 0;  // the items shown; later ones are dropped when they do not fit the rows
  int items_per_line = 1;
  PrefixKind prefix_kind = kNoPrefix;
  BoxStyle box_style = BoxStyle::kBlank;
  int side_gap = 0;
  int item_width = 0;
  int title_lines = 0;  // the title rows with the blank row under them, and the rule of style 5
  int left = 0, right = 0, top = 0, bottom = 0;
};

MenuLayout prepare_pick_menu(const MenuRecord& menu);

// Screen column and row of item `item` (1-based) of a prepared menu.
struct MenuItemPlace {
  int column = 0;
  int row = 0;
};
MenuItemPlace menu_item_place(const MenuLayout& layout, int item);

// The item's hot letter: its first character in A..Z, or 0 when it has none.
char hot_letter(std::string_view text);

}  // namespace olvarine::screen
