/*
 * Lets the user pick one entry from a list on a text screen, with a spoken line for the reader
 * mode. choose_from_list owns the loop: it draws both panels, then passes each key to ListChooser,
 * redraws the rows and speaks the entry if the highlight moved. ListChooser does no drawing; the
 * draw and say functions read its state. Those functions also depend on the screen's text window,
 * which for a list with entries must stay the list's inside from draw_list_chooser until finish
 * restores the whole screen.
 */
#include "screen/list_chooser.h"

#include <algorithm>

#include "screen/key_codes.h"
#include "screen/keyboard.h"
#include "screen/speech.h"
#include "screen/windows.h"
#include "screen/writers.h"

namespace olvarine::screen {
namespace {

constexpr std::string_view kMoveHelp = " Use Arrow keys, End, Home, PgUp or PgDn keys to move. ";
constexpr std::string_view kSelectHelp =
    " Use ENTER key to select or ESC to exit without choosing. ";
constexpr Colours kHelpFrameColours = on(kYellow, kBlue);
constexpr Colours kHelpTextColours = on(kBlack, kCyan);
constexpr Colours kListFrameColours = on(kBlack, kCyan);
constexpr Colours kListTextColours = on(kBlack, kLightGrey);
constexpr Colours kCurrentColours = on(kYellow, kRed);
constexpr int kListTop = 5;
// The widest list whose panel still lies on the screen (left edge at column 1).
constexpr int kMaxWidth = 76;

void draw_help_panel(Screen& screen) {
  open_titled_panel(screen, {2, 22, 79, 25}, "", kHelpTextColours, kHelpFrameColours,
                    BoxStyle::kSingle);
  // The help lines are placed by screen column and row, so the whole screen must be the text
  // window here; inside the panel's own window (13, 23) would count from its corner.
  set_text_window(screen, kWholeScreen);
  write_in_window(screen, {13, 23}, kMoveHelp, kHelpTextColours);
  write_in_window(screen, {13, 24}, kSelectHelp, kHelpTextColours);
}

int finish(Screen& screen, int result) {
  set_text_window(screen, kWholeScreen);
  set_cursor_by_letter(screen, 'N');
  return result;
}

}  // namespace

// Keeps a reference, not a copy: the vector must outlive the chooser, so a temporary must not be
// passed.
ListChooser::ListChooser(const std::vector<ListEntry>& entries) : entries_(entries) {}

int ListChooser::visible() const { return std::min(count(), kListPageSize); }

std::optional<int> ListChooser::handle_key(std::uint8_t key) {
  const int count = this->count();
  const int visible = this->visible();
  switch (key) {
    case kEnter:
    case kLeftButton: return current_;
    case kEsc:
    case kRightButton: return 0;
    case kDown:
    case kMouseDown:
      // The highlight moves alone until it reaches the last visible row; after that the list
      // scrolls with it. With top 1 and highlight 11, the next step gives top 2 and highlight 12.
      // An empty list fails both tests and stays put.
      if (current_ - top_ + 1 < visible) {
        ++current_;
      } else if (current_ < count) {
        ++current_;
        ++top_;
      }
      break;
    case kUp:
    case kMouseUp:
      if (current_ > 1) --current_;
      top_ = std::min(top_, current_);
      break;
    case kHome: current_ = top_ = 1; break;
    case kEnd:
      current_ = count;
      // Puts the last entry on the last row: 30 entries with 11 visible give top 20. An empty list
      // gets highlight 0, which is why End then Enter returns 0.
      top_ = count - visible + 1;
      break;
    case kPgDn:
      if (current_ + kListPageSize > count) {
        current_ = count;
        top_ = count - visible + 1;
      } else {
        // Leaves the highlight on the bottom row: from entry 1 of 30 it goes to 12, with 2..12
        // shown. The test above has made sure that the entries of a full page exist.
        top_ = current_ + 1;
        current_ += kListPageSize;
      }
      break;
    case kPgUp:
      if (current_ - kListPageSize < 1) {
        current_ = top_ = 1;
      } else {
        // Leaves the highlight on the top row: from entry 25 it goes to 14, with 14..24 shown.
        current_ -= kListPageSize;
        top_ = current_;
      }
      break;
    default: break;
  }
  return std::nullopt;
}

void draw_list_entries(Screen& screen, const ListChooser& list) {
  const int visible = list.visible();
  screen.text_attribute = kListTextColours.attribute();
  // An empty list has a panel with no rows inside: there is no window to clear.
  if (visible > 0) clear_text_window(screen);
  set_cursor_by_letter(screen, 'O');
  for (int k = 1; k <= visible; ++k) {
    // Entry numbers count from 1 and the vector from 0: with top 2, row 1 shows entry 2, at index
    // 1.
    const ListEntry& entry = list.entries()[static_cast<std::size_t>(list.top() + k - 2)];
    bool current = list.top() + k - 1 == list.current();
    std::string_view text = entry.text;
    text = text.substr(0, std::min(text.size(), kListEntryLength));
    write_in_window(screen, {2, k}, text, current ? kCurrentColours : kListTextColours);
  }
}

void draw_list_chooser(Screen& screen, const ListChooser& list, std::string_view title, int width) {
  const int visible = list.visible();
  width = std::clamp(width, 0, kMaxWidth);
  // A width of 60 gives left 9 and right 71.
  const int left = 39 - width / 2;
  const int right = left + width + 2;

  set_text_window(screen, kWholeScreen);
  // The help panel comes first because the panel opened last leaves its inside as the text window,
  // and draw_list_entries writes into that.
  draw_help_panel(screen);
  if (visible > 0) {
    open_titled_panel(screen, {left, kListTop, right, visible + kListTop + 1}, title,
                      kListTextColours, kListFrameColours, BoxStyle::kDouble);
  } else {
    // The frame alone: its inside, rows 6..5, is no window, and the text window stays the screen.
    draw_titled_frame(screen, {left, kListTop, right, kListTop + 1}, title, kListFrameColours,
                      BoxStyle::kDouble);
  }
  draw_list_entries(screen, list);
}

void say_list_entry(Screen& screen, const ListChooser& list, std::string_view title,
                    bool entering) {
  const int count = static_cast<int>(list.entries().size());
  constexpr std::string_view kKeys = "Arrows and Enter, Esc to leave";
  if (count == 0 || list.visible() == 0) {
    screen.say(sentence_of({title, "Empty", "Esc to leave"}));
    return;
  }
  // The entries' text window is the list's inside; each entry starts in its second column.
  screen.focus_on(screen.text_window.x1 + 1, screen.text_window.y1 + list.current() - list.top());
  const std::string& text = list.entries()[static_cast<std::size_t>(list.current() - 1)].text;
  std::string_view shown = std::string_view(text).substr(0, kListEntryLength);
  const std::string place = place_in(list.current(), count);
  screen.say(entering ? sentence_of({title, shown, place, kKeys}) : sentence_of({shown, place}));
}

int choose_from_list(Screen& screen, const std::vector<ListEntry>& entries, std::string_view title,
                     int width) {
  ListChooser list(entries);
  draw_list_chooser(screen, list, title, width);
  say_list_entry(screen, list, title, true);
  for (;;) {
    std::uint8_t key = get_key(screen);
    const int before = list.current();
    if (std::optional<int> chosen = list.handle_key(key)) return finish(screen, *chosen);
    draw_list_entries(screen, list);
    // A key that leaves the highlight in place, such as Up on the first entry, is not spoken.
    if (list.current() != before) say_list_entry(screen, list, title, false);
  }
}

}  // namespace olvarine::screen
