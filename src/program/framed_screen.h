// The backgrounds that most screens start from: the framed screen and, with the author line as its
// title, the play screen frame.
#pragma once

#include <string_view>

#include "screen/screen.h"

namespace olvarine::program {

// Where the frame's bottom line lies.
enum class FrameBottom { kRow24, kRow25 };
// What fills the frame's inside.
enum class Inside { kPlain, kPattern };

// A double frame from row 1 down to the bottom row, white on blue, with the title centred in its
// top line and the inside cleared in yellow on blue, or filled with the shade pattern. The whole
// screen is the text window after.
void draw_framed_screen(screen::Screen& screen, std::string_view title, FrameBottom bottom,
                        Inside inside);
// The framed screen down to row 25 with the pattern, titled with the author line.
void draw_play_screen_frame(screen::Screen& screen, std::string_view author_name);

}  // namespace olvarine::program
