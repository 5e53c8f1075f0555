/*
 * Builds a screen from scratch in layers: clear, frame with title, optional pattern. The play
 * screen is the same frame with a title made from the author's name.
 */
#include "program/framed_screen.h"

#include <string>

#include "screen/writers.h"

namespace olvarine::program {

using namespace screen::drawing;

namespace {

constexpr std::string_view kAuthorLineStart = " This ACROSTIC was created by ";

}  // namespace

void draw_framed_screen(screen::Screen& screen, std::string_view title, FrameBottom bottom,
                        Inside inside) {
  int bottom_row = bottom == FrameBottom::kRow24 ? 24 : 25;
  // Set before clearing, so that a smaller window left by an earlier screen does not limit what is
  // cleared.
  screen::set_text_window(screen, screen::kWholeScreen);
  screen::set_text_colours(screen, on(kYellow, kBlack));
  screen::clear_text_window(screen);
  screen::open_titled_panel(screen, {1, 1, 80, bottom_row}, title, on(kYellow, kBlue),
                            on(kWhite, kBlue), BoxStyle::kDouble);
  if (inside == Inside::kPattern) {
    // Keeps one cell inside the frame on each side: with the bottom on row 24, the pattern covers
    // rows 2 to 23.
    screen::fill_area(screen, {2, 2, 79, bottom_row - 1}, on(kBlue, kBlack),
                      screen::kPatternCharacter);
  }
  screen::set_text_window(screen, screen::kWholeScreen);
}

void draw_play_screen_frame(screen::Screen& screen, std::string_view author_name) {
  std::string title(kAuthorLineStart);
  title += author_name;
  // With the blank that starts the line, this sets the title off from the frame on both sides.
  title += ' ';
  draw_framed_screen(screen, title, FrameBottom::kRow25, Inside::kPattern);
}

}  // namespace olvarine::program
