// The maker screen shown at start-up and at the end, and the animated title banner.
#pragma once

#include "screen/screen.h"

namespace olvarine::shell {

// When the maker screen is shown: at start-up, or at the end, when it also gives the notice about
// the request form.
enum class MakerScreen { kAtStart = 0, kAtEnd = 1 };

// The logo panel and the contact box on the patterned screen; at the end the notice about the
// request form on rows 1..4 as well.
void show_maker_screen(screen::Screen& screen, MakerScreen when);

// The letters of OLVARINE rise out of a scrambled field, stand in a scrambled row, then blink and
// move one by one into their places; the banner ends with a wait of up to 3 s for a key.
void play_title_banner(screen::Screen& screen);

}  // namespace olvarine::shell
