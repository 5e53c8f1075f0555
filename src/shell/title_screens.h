// The maker screen shown at start-up and at the end, and the animated title banner.
#pragma once

#include "screen/screen.h"

namespace olvarine::shell {

// The logo panel and the contact box on the patterned screen; argument 1 (at the end) adds the
// notice about the request form on rows 1..4.
void show_maker_screen(screen::Screen& screen, int argument);

// The letters of OLVARINE rise out of a scrambled field, stand in a scrambled row, then blink and
// move one by one into their places; the banner ends with a wait of up to 3 s for a key.
void play_title_banner(screen::Screen& screen);

}  // namespace olvarine::shell
