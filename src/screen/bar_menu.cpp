/*
 * Draws a one-row menu of up to four words, speaks it and runs it until a choice is made.
 * run_bar_menu draws the whole bar once, then loops: it reads a key, moves the choice, and
 * repaints only the item left and the item entered. Items are counted from 1 and reached through
 * item_count and item_of, which clamp a number out of range instead of reading outside the array.
 * The menu is never changed; the choice lives in the loop and goes back to the caller.
 */
#include "screen/bar_menu.h"

#include <algorithm>

#include "screen/drawing.h"
#include "screen/key_codes.h"
#include "screen/keyboard.h"
#include "screen/speech.h"
#include "screen/writers.h"

namespace olvarine::screen {

namespace {

constexpr std::size_t kItemTextCapacity = 20;
constexpr std::size_t kHelpLineCapacity = 78;

// The items in use: a definition's count is kept within its four items.
std::int16_t item_count(const BarMenu& menu) {
  // A count of 0 gives 1 and a count of 9 gives 4, so there is always an item to highlight.
  return static_cast<std::int16_t>(std::clamp<int>(menu.item_count, 1, 4));
}

const BarMenuItem& item_of(const BarMenu& menu, std::int16_t item) {
  return menu.items[static_cast<std::size_t>(std::clamp<int>(item, 1, item_count(menu)) - 1)];
}

// Hot letters are looked up as capitals: 'q' becomes 'Q', while Enter and the extended codes from
// 128 up pass unchanged.
std::uint8_t upper_case_key(std::uint8_t key) {
  return key >= 'a' && key <= 'z' ? static_cast<std::uint8_t>(key - 'a' + 'A') : key;
}

}  // namespace

void draw_bar(Screen& screen, const BarMenu& menu, std::int16_t current) {
  set_text_window(screen, {1, kBarRow, kColumns, kBarHelpRow});
  set_text_colours(screen, on(kWhite, kBlack));
  clear_text_window(screen);
  // The two-row window serves only the clearing; it is widened again before the items are placed
  // by their screen rows.
  set_text_window(screen, kWholeScreen);
  for (std::int16_t item = 1; item <= item_count(menu); ++item) {
    draw_bar_item(screen, menu, item, false, false);
  }
  // The current item is drawn a second time, over its plain form, and is the only one to write the
  // help row.
  draw_bar_item(screen, menu, current, true, true);
}

void draw_bar_item(Screen& screen, const BarMenu& menu, std::int16_t item, bool highlighted,
                   bool with_help) {
  const BarMenuItem& shown = item_of(menu, item);
  set_text_colours(screen, on(kWhite, highlighted ? kRed : kBlack));
  place_cursor(screen, shown.column, kBarRow);
  write_text(screen, " " + shown.item_text.substr(0, kItemTextCapacity) + " ");
  if (!with_help) return;
  set_text_colours(screen, on(kWhite, kBlack));
  place_cursor(screen, 1, kBarHelpRow);
  write_text(screen, std::string(78, ' '));
  place_cursor(screen, 1, kBarHelpRow);
  write_text(screen, " " + shown.help_line.substr(0, kHelpLineCapacity));
}

void say_bar_item(Screen& screen, const BarMenu& menu, std::int16_t current, bool entering) {
  const BarMenuItem& item = item_of(menu, current);
  screen.focus_on(item.column + 1, kBarRow);  // the text after the item's leading blank
  const std::string place =
      place_in(std::clamp<int>(current, 1, item_count(menu)), item_count(menu));
  screen.say(entering ? sentence_of({"Menu", item.item_text, place, item.help_line})
                      : sentence_of({item.item_text, place}));
}

// The comparison is exact, and run_bar_menu passes capitals, so an item can be chosen by its
// letter only if its text begins with a capital.
std::optional<std::int16_t> find_hot_letter(const BarMenu& menu, std::uint8_t letter) {
  for (std::int16_t item = 1; item <= item_count(menu); ++item) {
    const std::string& text = item_of(menu, item).item_text;
    if (!text.empty() && static_cast<std::uint8_t>(text.front()) == letter) return item;
  }
  return std::nullopt;
}

std::int16_t run_bar_menu(Screen& screen, const BarMenu& menu, std::int16_t first_item) {
  const std::int16_t count = item_count(menu);
  std::int16_t choice = first_item < 1 || first_item > count ? std::int16_t{1} : first_item;
  draw_bar(screen, menu, choice);
  say_bar_item(screen, menu, choice, true);
  std::int16_t previous = choice;
  bool done = false;
  while (!done) {
    std::uint8_t key = upper_case_key(get_key(screen));
    if (key == kLeft) {
      // With three items, Left on item 1 gives 3 and Right on item 3 gives 1.
      choice = choice > 1 ? static_cast<std::int16_t>(choice - 1) : count;
    } else if (key == kRight) {
      choice = choice < count ? static_cast<std::int16_t>(choice + 1) : std::int16_t{1};
    } else if (key >= 'A' && key <= 'Z') {
      if (std::optional<std::int16_t> hot = find_hot_letter(menu, key)) {
        choice = *hot;
        // The pass still runs to its end, so the chosen item is highlighted and spoken before the
        // loop stops.
        done = true;
      }
    } else if (key == kEnter) {
      done = true;
    }
    // A key that leaves the choice where it was draws and says nothing.
    if (choice != previous) {
      draw_bar_item(screen, menu, previous, false, false);
      draw_bar_item(screen, menu, choice, true, true);
      say_bar_item(screen, menu, choice, false);
    }
    previous = choice;
  }
  return choice;
}

}  // namespace olvarine::screen
