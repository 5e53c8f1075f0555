/*
 * Paints the menu background from back to front: the pattern, the header box, then the texts, each
 * padded to a fixed width.
 */
#include "program/backdrop.h"

#include <string_view>

#include "screen/writers.h"
#include "strings/string_operations.h"

namespace olvarine::program {

using namespace screen::drawing;
namespace {

constexpr std::string_view kMakerName = "Brindlewick";
constexpr std::string_view kHeaderText = "* * *  BRINDLEWICK  * * *";

}  // namespace

void draw_status_line(screen::Screen& screen) {
  screen::write_at(screen, {1, 25}, on(kLightGrey, kBlack),
                   strings::centre_in_width(kMakerName, 80, ' '));
}

void draw_menu_backdrop(screen::Screen& screen) {
  screen::set_text_background(screen, kBlue);
  screen::clear_text_window(screen);
  screen::fill_area(screen, screen::kWholeScreen, on(kBlue, kBlack), screen::kPatternCharacter);
  screen::draw_filled_box(screen, {1, 1, 80, 3}, on(kWhite, kBlack), BoxStyle::kDouble);
  // The 78 columns from column 2 fill the row exactly between the box's sides at columns 1 and 80.
  screen::write_at(screen, {2, 2}, on(kWhite, kRed),
                   strings::centre_in_width(kHeaderText, 78, ' '));
  // Comes after the pattern, which is laid over the whole screen and would cover row 25.
  draw_status_line(screen);
}

}  // namespace olvarine::program
