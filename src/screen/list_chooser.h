// The list chooser: a titled, double-framed panel in the middle of the screen that shows eleven
// entries at a time, a help panel at the bottom, and a highlight bar the user moves with the keys
// or the mouse pad.
#pragma once

#include <cstdint>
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

// Shows the entries (numbered from 1) under the title, each in `width` columns, and returns the
// number of the entry chosen with Enter or the left button, or 0 for Esc or the right button.
// An empty list shows its frame with nothing inside and returns what its keys give (Enter gives 1,
// End then Enter 0): the caller settles what that means. Both panels stay on the screen; the text
// window is the whole screen and the cursor has its normal shape again on return.
int choose_from_list(Screen& screen, const std::vector<ListEntry>& entries, std::string_view title,
                     int width);

}  // namespace olvarine::screen
