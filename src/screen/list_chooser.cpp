#include "screen/list_chooser.h"

#include <algorithm>

#include "screen/key_codes.h"
#include "screen/keyboard.h"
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

// Current and top entry, both counted from 1.
struct ListPosition {
  int current = 1;
  int top = 1;
};

void draw_help_panel(Screen& screen) {
  open_titled_panel(screen, {2, 22, 79, 25}, "", kHelpTextColours, kHelpFrameColours,
                    BoxStyle::kSingle);
  set_text_window(screen, kWholeScreen);
  write_in_window(screen, {13, 23}, kMoveHelp, kHelpTextColours);
  write_in_window(screen, {13, 24}, kSelectHelp, kHelpTextColours);
}

void draw_entries(Screen& screen, const std::vector<ListEntry>& entries,
                  const ListPosition& position, int visible) {
  screen.text_attribute = kListTextColours.attribute();
  // An empty list has a panel with no rows inside: there is no window to clear.
  if (visible > 0) clear_text_window(screen);
  set_cursor_by_letter(screen, 'O');
  for (int k = 1; k <= visible; ++k) {
    const ListEntry& entry = entries[static_cast<std::size_t>(position.top + k - 2)];
    bool current = position.top + k - 1 == position.current;
    std::string_view text = entry.text;
    text = text.substr(0, std::min(text.size(), kListEntryLength));
    write_in_window(screen, {2, k}, text, current ? kCurrentColours : kListTextColours);
  }
}

// Moves the highlight for one key; the list never wraps, and other keys change nothing.
void move(ListPosition& position, std::uint8_t key, int count, int visible) {
  switch (key) {
    case kDown:
    case kMouseDown:
      if (position.current - position.top + 1 < visible) {
        ++position.current;
      } else if (position.current < count) {
        ++position.current;
        ++position.top;
      }
      break;
    case kUp:
    case kMouseUp:
      if (position.current > 1) --position.current;
      position.top = std::min(position.top, position.current);
      break;
    case kHome: position = {1, 1}; break;
    case kEnd: position = {count, count - visible + 1}; break;
    case kPgDn:
      if (position.current + kListPageSize > count) {
        position = {count, count - visible + 1};
      } else {
        position = {position.current + kListPageSize, position.current + 1};
      }
      break;
    case kPgUp:
      if (position.current - kListPageSize < 1) {
        position = {1, 1};
      } else {
        position.current -= kListPageSize;
        position.top = position.current;
      }
      break;
    default: break;
  }
}

int finish(Screen& screen, int result) {
  set_text_window(screen, kWholeScreen);
  set_cursor_by_letter(screen, 'N');
  return result;
}

}  // namespace

int choose_from_list(Screen& screen, const std::vector<ListEntry>& entries, std::string_view title,
                     int width) {
  const int count = static_cast<int>(entries.size());
  const int visible = std::min(count, kListPageSize);
  width = std::clamp(width, 0, kMaxWidth);
  const int left = 39 - width / 2;
  const int right = left + width + 2;

  set_text_window(screen, kWholeScreen);
  draw_help_panel(screen);
  if (visible > 0) {
    open_titled_panel(screen, {left, kListTop, right, visible + kListTop + 1}, title,
                      kListTextColours, kListFrameColours, BoxStyle::kDouble);
  } else {
    // The frame alone: its inside, rows 6..5, is no window, and the text window stays the screen.
    draw_titled_frame(screen, {left, kListTop, right, kListTop + 1}, title, kListFrameColours,
                      BoxStyle::kDouble);
  }

  ListPosition position;
  for (;;) {
    draw_entries(screen, entries, position, visible);
    std::uint8_t key = get_key(screen);
    if (key == kEnter || key == kLeftButton) return finish(screen, position.current);
    if (key == kEsc || key == kRightButton) return finish(screen, 0);
    move(position, key, count, visible);
  }
}

}  // namespace olvarine::screen
