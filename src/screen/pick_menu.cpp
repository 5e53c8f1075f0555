#include "screen/pick_menu.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "screen/key_codes.h"
#include "screen/keyboard.h"
#include "screen/windows.h"
#include "screen/writers.h"
#include "strings/string_operations.h"

namespace olvarine::screen {
namespace {

constexpr std::string_view kPrefixLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr int kMaxLetterItems = 26;
constexpr char kMarker = '\x10';     // right-pointing triangle before the highlighted item
constexpr char kTopEdge = '\xDF';    // upper half block: the top edge of style 5
constexpr char kTitleRule = '\xC4';  // single line under the titles of style 5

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
  return style <= BoxStyle::kBlankShadowed ? 2 : 3;
}

void correct_settings(const MenuRecord& menu, MenuLayout& layout) {
  layout.item_count = std::clamp<int>(menu.item_count, 0, kMaxMenuItems);
  layout.items_per_line = std::max<int>(1, menu.items_per_line);
  PrefixKind kind = menu.prefix_kind;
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
  int available = kColumns - 1 - 2 * layout.side_gap - frame_width(layout.box_style);
  int& per_line = layout.items_per_line;
  if (per_line * (width + 1) > available) {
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
  if (layout.left + total < kColumns) {
    layout.right = layout.left + total;
  } else {
    layout.right = kColumns;
    layout.left = kColumns + 1 - total;
  }
}

void place_vertically(const MenuRecord& menu, MenuLayout& layout) {
  int per_line = layout.items_per_line;
  int item_rows = layout.item_count / per_line + (layout.item_count % per_line != 0 ? 1 : 0);
  int frame = frame_height(layout.box_style);
  int titles = (layout.title_line_1.empty() ? 0 : 1) + (layout.title_line_2.empty() ? 0 : 1);
  int lines =
      titles + (titles > 0 ? 1 : 0) + (layout.box_style == BoxStyle::kBlankShadowed ? 1 : 0);
  layout.title_lines = lines;
  int height = frame + item_rows + lines + (lines > 0 ? 1 : 0);
  if (height > kRows) {
    layout.item_count = per_line * (kRows - frame - lines - (lines > 0 ? 1 : 0));
    height = kRows;
  }
  layout.top = menu.top_row == 0 ? (kRows - height) / 2 + 1 : menu.top_row;
  if (layout.top + height - 1 <= kRows) {
    layout.bottom = layout.top + height - (has_shadow(layout.box_style) ? 2 : 1);
  } else {
    layout.bottom = has_shadow(layout.box_style) ? 24 : 25;
    // A menu as tall as the screen would otherwise start above row 1.
    layout.top = std::max(1, kRows - height);
  }
}

// The item's hot letter: its first character in A..Z, or 0 when it has none.
char hot_letter(std::string_view text) {
  auto found = std::find_if(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
  return found == text.end() ? '\0' : *found;
}

}  // namespace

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
  place.row = layout.top + item / per_line + (m != 0 ? 1 : 0) + layout.title_lines -
              (layout.box_style == BoxStyle::kBlank ? 1 : 0);
  if (m == 0) m = per_line;
  place.column = layout.left + layout.side_gap + (m - 1) * (layout.item_width + 1) + 1 +
                 (layout.box_style != BoxStyle::kBlank ? 1 : 0);
  return place;
}

void set_menu_defaults(const Screen& screen, MenuRecord& menu) {
  menu.title_line_1.clear();
  menu.title_line_2.clear();
  menu.item_texts[0].clear();
  menu.item_count = 0;
  menu.items_per_line = 1;
  menu.prefix_kind = kNumberPrefix;
  menu.left_column = 0;
  menu.top_row = 0;
  menu.box_style = BoxStyle::kBlankShadowed;
  menu.side_gap = 5;
  menu.esc_allowed = true;
  menu.exit_hook = nullptr;
  bool colour = screen.colour_display;
  menu.highlight = on(kWhite, colour ? kRed : kBlack);
  menu.normal = on(kLightGrey, colour ? kBlue : kBlack);
  menu.frame_foreground = colour ? kLightRed : kWhite;
}

namespace {

// One run of a menu: the prepared copy, the colours, and the highlighted item.
class PickMenuRun {
 public:
  PickMenuRun(Screen& screen, const MenuRecord& menu, std::int16_t first_item)
      : screen_(screen), menu_(menu), layout_(prepare_pick_menu(menu)), selected_(first_item) {
    // The caller's item may lie beyond the items that fit; keep the highlight on one that is shown.
    if (layout_.item_count > 0) {
      selected_ = static_cast<std::int16_t>(std::clamp<int>(selected_, 1, layout_.item_count));
    }
  }

  void draw(bool in_window);
  // Acts on one key; returns the exit code when the menu ends. hook_exit_code is what the exit
  // hook set, for a key code of 0 by which it ends the menu.
  std::optional<std::int16_t> handle_key(std::uint8_t key, std::int16_t hook_exit_code);
  std::int16_t selected() const { return selected_; }

 private:
  void draw_background(bool in_window);
  void draw_frame();
  void draw_titles();
  void draw_item(int item, bool highlighted);
  void move_to(int item);
  std::optional<std::int16_t> choose(int item);
  std::optional<std::int16_t> choose_by_letter(std::uint8_t key);
  void move_down();
  void move_up();

  Screen& screen_;
  const MenuRecord& menu_;
  MenuLayout layout_;
  std::int16_t selected_;
};

void PickMenuRun::draw_background(bool in_window) {
  const MenuLayout& m = layout_;
  if (in_window) {
    open_window(screen_, {m.left, m.top, m.right, m.bottom}, menu_.normal, m.box_style);
    return;
  }
  clear_region(screen_, {m.left, m.top, m.right, m.bottom}, menu_.normal);
  if (has_shadow(m.box_style) && m.left > 1) {
    clear_region(screen_, {m.left - 1, m.top + 1, m.left - 1, m.bottom + 1}, on(kBlack, kBlack));
    clear_region(screen_, {m.left, m.bottom + 1, m.right - 2, m.bottom + 1}, on(kBlack, kBlack));
  }
}

void PickMenuRun::draw_frame() {
  const MenuLayout& m = layout_;
  Colours frame = on(menu_.frame_foreground, menu_.normal.background);
  if (m.box_style == BoxStyle::kBlankShadowed) {
    int width = m.right - m.left + 1;
    write_at(screen_, {m.left, m.top}, frame, strings::repeat_character(kTopEdge, width));
    write_at(screen_, {m.left, m.top + m.title_lines - 1}, frame,
             strings::repeat_character(kTitleRule, width));
  } else if (m.box_style != BoxStyle::kBlank) {
    draw_box(screen_, {m.left, m.top, m.right, m.bottom}, frame, frame_of(m.box_style));
  }
}

void PickMenuRun::draw_titles() {
  const MenuLayout& m = layout_;
  Colours titles = on(menu_.highlight.foreground, menu_.normal.background);
  int row = m.box_style == BoxStyle::kBlank ? m.top : m.top + 1;
  if (!m.title_line_1.empty()) {
    write_centred(screen_, m.left, m.right, row, titles, m.title_line_1);
    ++row;
  } else if (m.box_style == BoxStyle::kBlankShadowed) {
    ++row;
  }
  if (!m.title_line_2.empty()) write_centred(screen_, m.left, m.right, row, titles, m.title_line_2);
}

void PickMenuRun::draw_item(int item, bool highlighted) {
  if (item < 1 || item > layout_.item_count) return;
  const std::string& text = layout_.item_texts[static_cast<std::size_t>(item - 1)];
  MenuItemPlace place = menu_item_place(layout_, item);
  if (highlighted) {
    write_at(screen_, {place.column, place.row}, menu_.highlight, text);
    write_at(screen_, {place.column - 1, place.row},
             on(menu_.frame_foreground, menu_.highlight.background), std::string(1, kMarker));
    return;
  }
  write_at(screen_, {place.column, place.row}, menu_.normal, text);
  write_at(screen_, {place.column - 1, place.row}, menu_.normal, " ");
  if (layout_.prefix_kind == kHotLetter) {
    if (char letter = hot_letter(text)) {
      int offset = static_cast<int>(text.find(letter));
      write_at(screen_, {place.column + offset, place.row},
               on(menu_.highlight.foreground, menu_.normal.background), std::string(1, letter));
    }
  }
}

void PickMenuRun::draw(bool in_window) {
  draw_background(in_window);
  draw_frame();
  draw_titles();
  for (int item = 1; item <= layout_.item_count; ++item) draw_item(item, false);
  draw_item(selected_, true);
}

// Moves the highlight; an item outside the menu (which a wrap in a menu with fewer items than
// columns can compute) leaves it where it is.
void PickMenuRun::move_to(int item) {
  if (item < 1 || item > layout_.item_count) return;
  draw_item(selected_, false);
  selected_ = static_cast<std::int16_t>(item);
  draw_item(selected_, true);
}

std::optional<std::int16_t> PickMenuRun::choose(int item) {
  if (item < 1 || item > layout_.item_count) return std::nullopt;
  move_to(item);
  return PickResult::kChosen;
}

std::optional<std::int16_t> PickMenuRun::choose_by_letter(std::uint8_t key) {
  int count = layout_.item_count;
  if (layout_.prefix_kind == kLetterPrefix) return choose(key - 'A' + 1);
  if (layout_.prefix_kind != kHotLetter || count == 0) return std::nullopt;
  for (int step = 0; step < count; ++step) {
    int item = (selected_ - 1 + step) % count + 1;
    if (hot_letter(layout_.item_texts[static_cast<std::size_t>(item - 1)]) ==
        static_cast<char>(key)) {
      return choose(item);
    }
  }
  return std::nullopt;
}

void PickMenuRun::move_down() {
  int per_line = layout_.items_per_line;
  int next = selected_ + per_line;
  if (next > layout_.item_count) next = next % per_line + 1;
  move_to(next);
}

void PickMenuRun::move_up() {
  int per_line = layout_.items_per_line;
  int count = layout_.item_count;
  int next = selected_ - per_line;
  if (next < 1) {
    next = (count / per_line) * per_line - per_line + selected_ - 1;
    if (next + per_line <= count) next += per_line;
  }
  move_to(next);
}

std::optional<std::int16_t> PickMenuRun::handle_key(std::uint8_t key, std::int16_t hook_exit_code) {
  const int per_line = layout_.items_per_line;
  const int count = layout_.item_count;
  const int current = selected_;
  if (key >= 'a' && key <= 'z') key = static_cast<std::uint8_t>(key - 'a' + 'A');
  switch (key) {
    case kEnter:
    case kLeftButton: return PickResult::kChosen;
    case 0: return hook_exit_code;  // the exit hook ended the menu
    case kEsc:
    case kRightButton:
      if (menu_.esc_allowed) return PickResult::kLeft;
      move_to(count);
      return std::nullopt;
    case kDown: move_down(); return std::nullopt;
    case kUp: move_up(); return std::nullopt;
    case kLeft: move_to(current - 1 == 0 ? count : current - 1); return std::nullopt;
    case kRight:
    case kSpace: move_to(current + 1 > count ? 1 : current + 1); return std::nullopt;
    case kHome: move_to(1); return std::nullopt;
    case kEnd: move_to(count); return std::nullopt;
    case kMouseDown:
      if (current + per_line <= count) move_to(current + per_line);
      return std::nullopt;
    case kMouseUp:
      if (current - per_line >= 1) move_to(current - per_line);
      return std::nullopt;
    case kMouseLeft:
      if (current > 1 && current % per_line != 1) move_to(current - 1);
      return std::nullopt;
    case kMouseRight:
      if (current + 1 <= count && current % per_line != 0) move_to(current + 1);
      return std::nullopt;
    default: break;
  }
  const PrefixKind prefix = layout_.prefix_kind;
  if (key >= kF1 && key <= kF10) {
    if (prefix == kFunctionKeyPrefix) return choose(key - kF1 + 1);
  } else if (key >= '0' && key <= '9') {
    if (prefix == kNumberPrefix || prefix == kFunctionKeyPrefix) return choose(key - '0');
  } else if (key >= 'A' && key <= 'Z') {
    return choose_by_letter(key);
  }
  return std::nullopt;
}

}  // namespace

PickResult run_pick_menu(Screen& screen, const MenuRecord& menu, bool remove_when_done,
                         std::int16_t first_item) {
  PickMenuRun run(screen, menu, first_item);
  run.draw(remove_when_done);
  Cursor shape = read_cursor(screen);
  hide_cursor(screen);
  screen.horizontal_sensitivity = 2;
  std::int16_t hook_exit_code = PickResult::kChosen;
  std::optional<std::int16_t> exit_code;
  while (!exit_code) {
    std::uint8_t key = get_key(screen);
    if (menu.exit_hook) menu.exit_hook(key, run.selected(), hook_exit_code);
    exit_code = run.handle_key(key, hook_exit_code);
  }
  set_cursor_shape(screen, shape.start_line, shape.end_line);
  if (remove_when_done) close_window(screen);
  return {run.selected(), *exit_code};
}

}  // namespace olvarine::screen
