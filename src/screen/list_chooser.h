// The list chooser: a titled, double-framed panel in the middle of the screen that shows eleven
// entries at a time, a help panel at the bottom, and a highlight bar the user moves with the keys
// or the mouse pad.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "screen/screen.h"

namespace olvarine::screen {

// The most characters of an entry's text that are ever shown.
inline constexpr std::size_t kListEntryLength = 60;
// Entries shown at once.
inline constexpr int kListPageSize = 11;

struct ListEntry {
  std::string text;
};

// A list being chosen from: its entries, the highlighted one and the first one shown, both counted
// from 1. A key changes it; draw_list_chooser and draw_list_entries show it.
class ListChooser {
 public:
  explicit ListChooser(const std::vector<ListEntry>& entries);

  // Acts on one key: the number of the highlighted entry for Enter or the left button, 0 for Esc
  // or the right button; any other key moves the highlight (the list never wraps) or does nothing.
  std::optional<int> handle_key(std::uint8_t key);

  const std::vector<ListEntry>& entries() const { return entries_; }
  int current() const { return current_; }
  int top() const { return top_; }
  // How many entries are shown at once: the page, or the whole of a shorter list.
  int visible() const;

 private:
  int count() const { return static_cast<int>(entries_.size()); }

  const std::vector<ListEntry>& entries_;
  int current_ = 1;
  int top_ = 1;
};

// The help panel, the titled frame of `width` columns, and the entries inside it, whose text
// window the list's frame leaves as the current one.
void draw_list_chooser(Screen& screen, const ListChooser& list, std::string_view title, int width);
// The entries shown, in the list's text window, the highlighted one in its colours.
void draw_list_entries(Screen& screen, const ListChooser& list);

// For the reader mode: the focus on the highlighted entry and the sentence that reads it with its
// place; on entering, the list's title first and the keys after.
void say_list_entry(Screen& screen, const ListChooser& list, std::string_view title, bool entering);

// Shows the entries (numbered from 1) under the title, each in `width` columns, and returns the
// number of the entry chosen with Enter or the left button, or 0 for Esc or the right button.
// An empty list shows its frame with nothing inside and returns what its keys give (Enter gives 1,
// End then Enter 0): the caller settles what that means. Both panels stay on the screen; the text
// window is the whole screen and the cursor has its normal shape again on return.
int choose_from_list(Screen& screen, const std::vector<ListEntry>& entries, std::string_view title,
                     int width);

}  // namespace olvarine::screen
