// The pick menu: a framed list of up to 30 choices under one or two title lines, in one or more
// columns, chosen with the arrows, the mouse, Enter, or directly by number, letter, function key or
// hot letter.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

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

// The caller's description of a menu. run_pick_menu never changes it.
struct MenuRecord {
  std::string title_line_1;
  std::string title_line_2;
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

// The working copy that run_pick_menu draws from: the corrected settings, the prefixed item texts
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

// Runs the menu from first_item highlighted (1..item count). With remove_when_done the menu lies
// in a window that is closed before returning; otherwise it stays on the screen.
PickResult run_pick_menu(Screen& screen, const MenuRecord& menu, bool remove_when_done,
                         std::int16_t first_item);

}  // namespace olvarine::screen
