#include "shell/backdrop.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "screen/writers.h"

namespace olvarine::shell {
namespace {

constexpr std::string_view kMakerName = "Brindlewick";
constexpr std::string_view kHeaderText = "* * *  BRINDLEWICK  * * *";
constexpr char kPatternCharacter = '\xB2';  // 178, the medium shade

// The text in a field of `width` blanks: (width - length) div 2 on the left, the rest on the right;
// a longer text is cut to the width.
std::string centre_in_width(std::string_view text, int width) {
  std::string cut(text.substr(0, std::min<std::size_t>(text.size(), static_cast<std::size_t>(width))));
  int left = (width - static_cast<int>(cut.size())) / 2;
  std::string field(static_cast<std::size_t>(left), ' ');
  field += cut;
  field.resize(static_cast<std::size_t>(width), ' ');
  return field;
}

}  // namespace

void draw_status_line(screen::Screen& screen) {
  screen::write_at(screen, 1, 25, 7, 0, centre_in_width(kMakerName, 80));
}

void draw_menu_backdrop(screen::Screen& screen) {
  screen::set_text_background(screen, 1);
  screen::clear_text_window(screen);
  screen::fill_area(screen, 1, 1, 80, 25, 1, 0, kPatternCharacter);
  screen::draw_filled_box(screen, 1, 1, 80, 3, 15, 0, 2);
  screen::write_at(screen, 2, 2, 15, 4, centre_in_width(kHeaderText, 78));
  draw_status_line(screen);
}

}  // namespace olvarine::shell
