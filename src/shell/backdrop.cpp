/*
 * Paints the shell's background for a text screen of 80 by 25. The layers go over one another,
 * pattern, header box, header text and status line, so their order matters.
 */
#include "shell/backdrop.h"

#include <string_view>

#include "layout/string_operations.h"
#include "screen/writers.h"

namespace olvarine::shell {
namespace {

constexpr std::string_view kMakerName = "Brindlewick";
constexpr std::string_view kHeaderText = "* * *  BRINDLEWICK  * * *";
constexpr char kPatternCharacter = '\xB2';  // 178, the medium shade

}  // namespace

void draw_status_line(screen::Screen& screen) {
  screen::write_at(screen, 1, 25, 7, 0, layout::centre_in_width(kMakerName, 80, ' '));
}

void draw_menu_backdrop(screen::Screen& screen) {
  screen::set_text_background(screen, 1);
  screen::clear_text_window(screen);
  screen::fill_area(screen, 1, 1, 80, 25, 1, 0, kPatternCharacter);
  screen::draw_filled_box(screen, 1, 1, 80, 3, 15, 0, 2);
  // 78 columns from column 2 leave the box's own columns 1 and 80 untouched.
  screen::write_at(screen, 2, 2, 15, 4, layout::centre_in_width(kHeaderText, 78, ' '));
  draw_status_line(screen);
}

}  // namespace olvarine::shell
