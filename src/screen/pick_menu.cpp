/*
 * Draws and runs a pick menu, returning the item the user ended on and how the run ended.
 * run_pick_menu builds a PickMenu, which has the layout prepared once, and then loops: a key is
 * read, the exit hook may change it, and handle_key either moves the highlight or yields an exit
 * code. After each key only the two items affected by a move are redrawn. Drawing, speech and key
 * handling all work from the corrected layout rather than the caller's record for item count,
 * columns and prefix kind, so they agree on which items exist.
 */
#include "screen/pick_menu.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "screen/key_codes.h"
#include "screen/keyboard.h"
#include "screen/speech.h"
#include "screen/windows.h"
#include "screen/writers.h"
#include "strings/string_operations.h"

namespace olvarine::screen {
namespace {

constexpr char kMarker = '\x10';     // right-pointing triangle before the highlighted item
constexpr char kTopEdge = '\xDF';    // upper half block: the top edge of style 5
constexpr char kTitleRule = '\xC4';  // single line under the titles of style 5

// Fills the menu's area before anything is drawn on it. A window is given the box style when it
// opens; without one, the area is cleared and the shadow painted here.
void draw_background(Screen& screen, const PickMenu& menu, bool in_window) {
  const MenuLayout& m = menu.layout();
  const MenuRecord& record = menu.record();
  if (in_window) {
    open_window(screen, {m.left, m.top, m.right, m.bottom}, record.normal, m.box_style);
    return;
  }
  clear_region(screen, {m.left, m.top, m.right, m.bottom}, record.normal);
  // The shadow falls to the left and below, so a menu at column 1 has no room for it and gets
  // none. For columns 20..60 and rows 5..15 it covers column 19 on rows 6..16 and row 16 on
  // columns 20..58.
  if (has_shadow(m.box_style) && m.left > 1) {
    clear_region(screen, {m.left - 1, m.top + 1, m.left - 1, m.bottom + 1}, on(kBlack, kBlack));
    clear_region(screen, {m.left, m.bottom + 1, m.right - 2, m.bottom + 1}, on(kBlack, kBlack));
  }
}

void draw_frame(Screen& screen, const PickMenu& menu) {
  const MenuLayout& m = menu.layout();
  const MenuRecord& record = menu.record();
  Colours frame = on(record.frame_foreground, record.normal.background);
  if (m.box_style == BoxStyle::kBlankShadowed) {
    int width = m.right - m.left + 1;
    write_at(screen, {m.left, m.top}, frame, strings::repeat_character(kTopEdge, width));
    // The rule takes the last of the title_lines rows. With one title these are three rows: the
    // edge at top, the title at top + 1 and the rule at top + 2.
    write_at(screen, {m.left, m.top + m.title_lines - 1}, frame,
             strings::repeat_character(kTitleRule, width));
  } else if (m.box_style != BoxStyle::kBlank) {
    draw_box(screen, {m.left, m.top, m.right, m.bottom}, frame, frame_of(m.box_style));
  }
}

void draw_titles(Screen& screen, const PickMenu& menu) {
  const MenuLayout& m = menu.layout();
  const MenuRecord& record = menu.record();
  Colours titles = on(record.highlight.foreground, record.normal.background);
  // Every style but kBlank uses the first row for its top line, so the titles begin one row lower
  // there.
  int row = m.box_style == BoxStyle::kBlank ? m.top : m.top + 1;
  if (!m.title_line_1.empty()) {
    write_centred(screen, m.left, m.right, row, titles, m.title_line_1);
    ++row;
  } else if (m.box_style == BoxStyle::kBlankShadowed) {
    ++row;
  }
  if (!m.title_line_2.empty()) write_centred(screen, m.left, m.right, row, titles, m.title_line_2);
}

// Draws one item and the marker cell to its left. Numbers outside the menu are ignored, which also
// covers an empty menu, where the selected number refers to no item.
void draw_item(Screen& screen, const PickMenu& menu, int item, bool highlighted) {
  const MenuLayout& layout = menu.layout();
  const MenuRecord& record = menu.record();
  if (item < 1 || item > layout.item_count) return;
  const std::string& text = layout.item_texts[static_cast<std::size_t>(item - 1)];
  MenuItemPlace place = menu_item_place(layout, item);
  if (highlighted) {
    write_at(screen, {place.column, place.row}, record.highlight, text);
    write_at(screen, {place.column - 1, place.row},
             on(record.frame_foreground, record.highlight.background), std::string(1, kMarker));
    return;
  }
  write_at(screen, {place.column, place.row}, record.normal, text);
  // Overwrites the marker that a previously highlighted item left in this cell.
  write_at(screen, {place.column - 1, place.row}, record.normal, " ");
  if (layout.prefix_kind == kHotLetter) {
    if (char letter = hot_letter(text)) {
      // The hot letter is the first capital in the text, so find lands on that same character. It
      // is recoloured only on plain items; the highlight covers the whole text in one colour pair.
      int offset = static_cast<int>(text.find(letter));
      write_at(screen, {place.column + offset, place.row},
               on(record.highlight.foreground, record.normal.background), std::string(1, letter));
    }
  }
}

}  // namespace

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

// The record is held by reference and must outlive the menu, while the layout is a corrected copy.
// The clamp needs the layout's count, since items that do not fit the rows are dropped: first item
// 25 with 19 shown becomes 19. In an empty menu the number stays as given.
PickMenu::PickMenu(const MenuRecord& menu, std::int16_t first_item)
    : menu_(menu), layout_(prepare_pick_menu(menu)), selected_(first_item) {
  // The caller's item may lie beyond the items that fit; keep the highlight on one that is shown.
  if (layout_.item_count > 0) {
    selected_ = static_cast<std::int16_t>(std::clamp<int>(selected_, 1, layout_.item_count));
  }
}

// Moves the highlight; an item outside the menu (which a wrap in a menu with fewer items than
// columns can compute) leaves it where it is.
void PickMenu::move_to(int item) {
  if (item < 1 || item > layout_.item_count) return;
  selected_ = static_cast<std::int16_t>(item);
}

// A direct choice moves the highlight and ends the menu in one step. A number without an item,
// such as 7 in a menu of five, is ignored and the menu goes on.
std::optional<std::int16_t> PickMenu::choose(int item) {
  if (item < 1 || item > layout_.item_count) return std::nullopt;
  move_to(item);
  return PickResult::kChosen;
}

// Expects a capital, which handle_key ensures. With letter prefixes the letter is the position, so
// C means item 3; with hot letters the item texts are searched.
std::optional<std::int16_t> PickMenu::choose_by_letter(std::uint8_t key) {
  int count = layout_.item_count;
  if (layout_.prefix_kind == kLetterPrefix) return choose(key - 'A' + 1);
  if (layout_.prefix_kind != kHotLetter || count == 0) return std::nullopt;
  for (int step = 0; step < count; ++step) {
    // The search starts at the highlighted item and goes round once: with five items and 4
    // highlighted the order is 4, 5, 1, 2, 3. When items share a letter, the first in that order
    // wins.
    int item = (selected_ - 1 + step) % count + 1;
    if (hot_letter(layout_.item_texts[static_cast<std::size_t>(item - 1)]) ==
        static_cast<char>(key)) {
      return choose(item);
    }
  }
  return std::nullopt;
}

void PickMenu::move_down() {
  int per_line = layout_.items_per_line;
  int next = selected_ + per_line;
  // Past the bottom, the highlight goes to the top of the next column, and from the last column to
  // the first. With 9 items in 3 columns, 7 gives 10 % 3 + 1 = 2 and 9 gives 12 % 3 + 1 = 1.
  if (next > layout_.item_count) next = next % per_line + 1;
  move_to(next);
}

void PickMenu::move_up() {
  int per_line = layout_.items_per_line;
  int count = layout_.item_count;
  int next = selected_ - per_line;
  if (next < 1) {
    // The reverse wrap goes to the bottom of the previous column. This finds the place in the last
    // full row, and the next line steps into a partly filled row if that column has an item there.
    // With 8 items in 3 columns, 3 gives 6 - 3 + 3 - 1 = 5 and then 8, while 1 gives 3 and then 6.
    next = (count / per_line) * per_line - per_line + selected_ - 1;
    if (next + per_line <= count) next += per_line;
  }
  move_to(next);
}

std::optional<std::int16_t> PickMenu::handle_key(std::uint8_t key, std::int16_t hook_exit_code) {
  const int per_line = layout_.items_per_line;
  const int count = layout_.item_count;
  const int current = selected_;
  // Letters are folded to capitals before the switch, so either case chooses an item.
  if (key >= 'a' && key <= 'z') key = static_cast<std::uint8_t>(key - 'a' + 'A');
  switch (key) {
    case kEnter:
    case kLeftButton: return PickResult::kChosen;
    case 0: return hook_exit_code;  // the exit hook ended the menu
    case kEsc:
    case kRightButton:
      if (menu_.esc_allowed) return PickResult::kLeft;
      // When leaving is not allowed, Esc and the right button go to the last item instead.
      move_to(count);
      return std::nullopt;
    case kDown: move_down(); return std::nullopt;
    case kUp: move_up(); return std::nullopt;
    // Left and Right run through the items in number order, across row ends, and wrap between the
    // first and the last.
    case kLeft: move_to(current - 1 == 0 ? count : current - 1); return std::nullopt;
    case kRight:
    case kSpace: move_to(current + 1 > count ? 1 : current + 1); return std::nullopt;
    case kHome: move_to(1); return std::nullopt;
    case kEnd: move_to(count); return std::nullopt;
    case kMouseDown:
      // Unlike the arrow keys, mouse steps up and down stop at the edge instead of wrapping.
      if (current + per_line <= count) move_to(current + per_line);
      return std::nullopt;
    case kMouseUp:
      if (current - per_line >= 1) move_to(current - per_line);
      return std::nullopt;
    case kMouseLeft:
      if (current > 1 && current % per_line != 1) move_to(current - 1);
      return std::nullopt;
    case kMouseRight:
      // Numbers divisible by per_line lie in the last column, where the step stops rather than
      // spill into the next row: with three columns, 3 stays and 4 goes to 5.
      if (current + 1 <= count && current % per_line != 0) move_to(current + 1);
      return std::nullopt;
    default: break;
  }
  const PrefixKind prefix = layout_.prefix_kind;
  if (key >= kF1 && key <= kF10) {
    if (prefix == kFunctionKeyPrefix) return choose(key - kF1 + 1);
  } else if (key >= '0' && key <= '9') {
    // Digits also work in a menu with function key prefixes, reaching items 1 to 9. Zero is never
    // an item, so choose ignores it.
    if (prefix == kNumberPrefix || prefix == kFunctionKeyPrefix) return choose(key - '0');
  } else if (key >= 'A' && key <= 'Z') {
    return choose_by_letter(key);
  }
  return std::nullopt;
}

void draw_pick_menu(Screen& screen, const PickMenu& menu, bool in_window) {
  // The background has to come first, because it clears the area that the frame, titles and items
  // are written on.
  draw_background(screen, menu, in_window);
  draw_frame(screen, menu);
  draw_titles(screen, menu);
  for (int item = 1; item <= menu.layout().item_count; ++item) draw_item(screen, menu, item, false);
  draw_item(screen, menu, menu.selected(), true);
}

void draw_pick_menu_highlight(Screen& screen, const PickMenu& menu, std::int16_t before) {
  if (before == menu.selected()) return;
  draw_item(screen, menu, before, false);
  draw_item(screen, menu, menu.selected(), true);
}

void say_pick_menu_item(Screen& screen, const PickMenu& menu, bool entering) {
  const MenuLayout& layout = menu.layout();
  const MenuRecord& record = menu.record();
  // With no items the index below would fall outside the texts.
  if (layout.item_count < 1) return;
  const int item = menu.selected();
  MenuItemPlace place = menu_item_place(layout, item);
  screen.focus_on(place.column, place.row);
  const std::string& text = layout.item_texts[static_cast<std::size_t>(item - 1)];
  const std::string place_text = place_in(item, layout.item_count);
  if (!entering) {
    screen.say(sentence_of({text, place_text}));
    return;
  }
  // Both choices are strings inside the record, so the view stays valid. Putting a literal in
  // place of one would create a temporary string and leave the view dangling.
  std::string_view name = record.reader_name.empty() ? record.title_line_1 : record.reader_name;
  screen.say(sentence_of(
      {name, text, place_text, "Arrows and Enter", record.esc_allowed ? "Esc to leave" : ""}));
}

PickResult run_pick_menu(Screen& screen, const MenuRecord& menu, bool remove_when_done,
                         std::int16_t first_item) {
  PickMenu state(menu, first_item);
  draw_pick_menu(screen, state, remove_when_done);
  say_pick_menu_item(screen, state, true);
  // The shape is read before the cursor is hidden, so that the same shape can be set again at the
  // end.
  Cursor shape = read_cursor(screen);
  hide_cursor(screen);
  screen.horizontal_sensitivity = 2;
  // Declared outside the loop, so a code the hook sets on one key is kept for later ones until it
  // sets another.
  std::int16_t hook_exit_code = PickResult::kChosen;
  std::optional<std::int16_t> exit_code;
  while (!exit_code) {
    std::uint8_t key = get_key(screen);
    if (menu.exit_hook) menu.exit_hook(key, state.selected(), hook_exit_code);
    // Taken after the hook has run and before the key acts, to tell the redraw which item loses
    // the highlight.
    const std::int16_t before = state.selected();
    exit_code = state.handle_key(key, hook_exit_code);
    // Runs for the final key as well, so a menu left on the screen shows a directly chosen item
    // highlighted.
    draw_pick_menu_highlight(screen, state, before);
    if (state.selected() != before) say_pick_menu_item(screen, state, false);
  }
  set_cursor_shape(screen, shape.start_line, shape.end_line);
  if (remove_when_done) close_window(screen);
  return {state.selected(), *exit_code};
}

}  // namespace olvarine::screen
