/*
 * Turns a caller's menu record into the layout that the menu is drawn from, without changing the
 * record. The settings are corrected first, then the item texts get their prefixes and a common
 * width, and finally the edges are worked out and items that do not fit the rows are dropped.
 * menu_item_place later derives each item's cell from that finished layout, so its arithmetic must
 * agree with the row and column sums made here.
 */
#include "screen/pick_menu_layout.h"

#include <algorithm>

namespace olvarine::screen {
namespace {

constexpr std::string_view kPrefixLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr int kMaxLetterItems = 26;

std::string cut(std::string_view text, std::size_t length) {
  return std::string(text.substr(0, std::min(text.size(), length)));
}

// Columns the frame takes beyond the side gaps and the items.
int frame_width(BoxStyle style) {
  if (style == BoxStyle::kBlank) return 0;
  if (style == BoxStyle::kBlankShadowed) return 1;
  return has_shadow(style) ? 3 : 2;
}

// Rows the frame takes: top and bottom lines, and the shadow row of the framed shadowed styles.
int frame_height(BoxStyle style) {
  if (style == BoxStyle::kBlank) return 0;
  // Depends on the order of the styles, with the shadowed framed ones last. Style 5 counts two
  // rows as well: its top edge and its shadow, as it has no bottom line.
  return style <= BoxStyle::kBlankShadowed ? 2 : 3;
}

void correct_settings(const MenuRecord& menu, MenuLayout& layout) {
  layout.item_count = std::clamp<int>(menu.item_count, 0, kMaxMenuItems);
  // At least one column, because later steps divide by this number.
  layout.items_per_line = std::max<int>(1, menu.items_per_line);
  PrefixKind kind = menu.prefix_kind;
  // The prefix must be something a single key can pick. Ten numbered items become F1..F10, 11 to
  // 26 get letters, and more than 26 get no prefix, hot letters included. The tests run in this
  // order so that 28 numbered items pass through letters to none.
  if (layout.item_count == 10 && kind == kNumberPrefix) kind = kFunctionKeyPrefix;
  if (layout.item_count > 10 && (kind == kNumberPrefix || kind == kFunctionKeyPrefix)) {
    kind = kLetterPrefix;
  }
  if (kind > kHotLetter || layout.item_count > kMaxLetterItems) kind = kNoPrefix;
  layout.prefix_kind = kind;
  layout.box_style =
      menu.box_style > BoxStyle::kDoubleTopBottomShadowed ? BoxStyle::kBlank : menu.box_style;
  layout.side_gap = menu.side_gap;
}

std::string prefix_for(PrefixKind kind, int item, int item_count) {
  switch (kind) {
    case kNumberPrefix: return std::to_string(item) + " ";
    case kLetterPrefix:
      return std::string(1, kPrefixLetters[static_cast<std::size_t>(item - 1)]) + " ";
    case kFunctionKeyPrefix:
      // With ten items the texts after F1..F9 line up with the one after F10.
      if (item_count == 10 && item < 10) return "F" + std::to_string(item) + "  ";
      return "F" + std::to_string(item) + " ";
    default: return {};
  }
}

void prefix_items(const MenuRecord& menu, MenuLayout& layout) {
  for (int i = 1; i <= layout.item_count; ++i) {
    std::string text = cut(menu.item_texts[static_cast<std::size_t>(i - 1)], kMenuTextCapacity);
    text = prefix_for(layout.prefix_kind, i, layout.item_count) + text;
    // The prefix counts towards the capacity: a text of 40 characters behind a letter and a space
    // keeps its first 38.
    layout.item_texts[static_cast<std::size_t>(i - 1)] = cut(text, kMenuTextCapacity);
  }
}

// Narrows the items, or lowers the number of columns, until a row of items fits between the gaps.
void fit_items(MenuLayout& layout) {
  int width = 0;
  for (int i = 0; i < layout.item_count; ++i) {
    width =
        std::max(width, static_cast<int>(layout.item_texts[static_cast<std::size_t>(i)].size()));
  }
  // On 80 columns, a side gap of 5 and style 5 leave 80 - 1 - 10 - 1 = 68. Each item needs its
  // width plus one cell for the marker.
  int available = kColumns - 1 - 2 * layout.side_gap - frame_width(layout.box_style);
  // A reference into the layout, so lowering it here also changes the columns used by the placing
  // steps and by key handling.
  int& per_line = layout.items_per_line;
  if (per_line * (width + 1) > available) {
    // Prefers cutting up to three characters from the widest item to losing a column. With 68
    // cells and 4 columns, width 18 needs 76, but 4 * 16 = 64 passes, so the width becomes 68 / 4
    // - 1 = 16. Three columns of width 30 fail this test and drop to two, which need 62.
    if (per_line * (width - 2) <= available) {
      width = available / per_line - 1;
    } else {
      while (per_line > 0 && per_line * (width + 1) > available) --per_line;
      if (per_line == 0) {
        width = available - 1;
        per_line = 1;
      }
    }
  }
  // A large side gap can make the width negative, which would turn into a huge size in the resize
  // below.
  layout.item_width = std::max(0, width);
  for (int i = 0; i < layout.item_count; ++i) {
    std::string& text = layout.item_texts[static_cast<std::size_t>(i)];
    text.resize(static_cast<std::size_t>(layout.item_width), ' ');
  }
}

void place_horizontally(const MenuRecord& menu, MenuLayout& layout) {
  int total = 2 * layout.side_gap + layout.items_per_line * (layout.item_width + 1) +
              frame_width(layout.box_style);
  layout.left = menu.left_column == 0 ? (kColumns - total) / 2 : menu.left_column;
  // A menu as wide as the screen would be centred onto column 0, off its left edge.
  layout.left = std::max(1, layout.left);
  // A menu that would reach the right edge is moved back against it: on 80 columns, left 60 with a
  // total of 32 becomes 49..80.
  if (layout.left + total < kColumns) {
    layout.right = layout.left + total;
  } else {
    layout.right = kColumns;
    layout.left = kColumns + 1 - total;
  }
}

void place_vertically(const MenuRecord& menu, MenuLayout& layout) {
  int per_line = layout.items_per_line;
  // Rounds up, so 7 items in 3 columns take 3 rows.
  int item_rows = layout.item_count / per_line + (layout.item_count % per_line != 0 ? 1 : 0);
  int frame = frame_height(layout.box_style);
  int titles = (layout.title_line_1.empty() ? 0 : 1) + (layout.title_line_2.empty() ? 0 : 1);
  int lines =
      titles + (titles > 0 ? 1 : 0) + (layout.box_style == BoxStyle::kBlankShadowed ? 1 : 0);
  layout.title_lines = lines;
  // When there are title lines, one more row is added, which stays blank under the items.
  int height = frame + item_rows + lines + (lines > 0 ? 1 : 0);
  if (height > kRows) {
    // Keeps only the full rows that fit. On 25 rows, 30 items in one column with one title in
    // style 5 are cut to 25 - 2 - 3 - 1 = 19. The prefix kind and item width were settled earlier
    // from the full count and are not revised.
    layout.item_count = per_line * (kRows - frame - lines - (lines > 0 ? 1 : 0));
    height = kRows;
  }
  layout.top = menu.top_row == 0 ? (kRows - height) / 2 + 1 : menu.top_row;
  if (layout.top + height - 1 <= kRows) {
    // The height includes the shadow row but bottom does not, so a shadowed menu ends one row
    // earlier.
    layout.bottom = layout.top + height - (has_shadow(layout.box_style) ? 2 : 1);
  } else {
    layout.bottom = has_shadow(layout.box_style) ? 24 : 25;
    // A menu as tall as the screen would otherwise start above row 1.
    layout.top = std::max(1, kRows - height);
  }
}

}  // namespace

// Each step reads what earlier ones wrote: the prefixes need the corrected count and kind, the
// width must include the prefixes, and both placing steps need the final number of columns.
MenuLayout prepare_pick_menu(const MenuRecord& menu) {
  MenuLayout layout;
  layout.title_line_1 = cut(menu.title_line_1, kMenuTextCapacity);
  layout.title_line_2 = cut(menu.title_line_2, kMenuTextCapacity);
  correct_settings(menu, layout);
  prefix_items(menu, layout);
  fit_items(layout);
  place_horizontally(menu, layout);
  place_vertically(menu, layout);
  return layout;
}

MenuItemPlace menu_item_place(const MenuLayout& layout, int item) {
  int per_line = layout.items_per_line;
  int m = item % per_line;
  MenuItemPlace place;
  // Items run across each row. With three columns, item 3 gives 3 / 3 + 0 = 1 and stays in the
  // first row, while item 4 gives 1 + 1 = 2.
  place.row = layout.top + item / per_line + (m != 0 ? 1 : 0) + layout.title_lines -
              (layout.box_style == BoxStyle::kBlank ? 1 : 0);
  // A remainder of 0 means the last column, not one before the first.
  if (m == 0) m = per_line;
  // The + 1 skips the marker cell, so the column before an item is always free for the marker.
  place.column = layout.left + layout.side_gap + (m - 1) * (layout.item_width + 1) + 1 +
                 (layout.box_style != BoxStyle::kBlank ? 1 : 0);
  return place;
}

// The item's hot letter: its first character in A..Z, or 0 when it has none.
char hot_letter(std::string_view text) {
  // Small letters do not count: the hot letter of "eXit" is X.
  auto found = std::find_if(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
  return found == text.end() ? '\0' : *found;
}

}  // namespace olvarine::screen
