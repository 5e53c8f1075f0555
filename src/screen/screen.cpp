#include "screen/screen.h"

#include <variant>

namespace olvarine::screen {

Screen::Screen(Console& console) : console_(console) {
  colour_display = console.has_colour();
  mouse_present = console.has_mouse();
}

Cell* Screen::cell_at(int x, int y) {
  if (x < 1 || x > kColumns || y < 1 || y > kRows) return nullptr;
  return &cells_[(y - 1) * kColumns + (x - 1)];
}

const Cell* Screen::cell_at(int x, int y) const {
  if (x < 1 || x > kColumns || y < 1 || y > kRows) return nullptr;
  return &cells_[(y - 1) * kColumns + (x - 1)];
}

std::string Screen::row_text(int y) const {
  std::string text;
  for (int x = 1; x <= kColumns; ++x) text += static_cast<char>(cell_at(x, y)->character);
  return text;
}

void Screen::present() { console_.present(cells_, cursor); }

void Screen::take(const platform::Input& input) {
  if (const auto* key = std::get_if<platform::KeyPress>(&input)) {
    keyboard_buffer.push_back(*key);
    return;
  }
  const auto& mouse = std::get<platform::MouseEvent>(input);
  pointer_known = true;
  pointer_column = mouse.column;
  pointer_row = mouse.row;
  switch (mouse.action) {
    case platform::MouseAction::kLeftDown:
      left_down = true;
      left_pressed = true;
      break;
    case platform::MouseAction::kLeftUp: left_down = false; break;
    case platform::MouseAction::kRightDown:
      right_down = true;
      right_pressed = true;
      break;
    case platform::MouseAction::kRightUp: right_down = false; break;
    case platform::MouseAction::kWheelUp: wheel_codes.push_back(128); break;
    case platform::MouseAction::kWheelDown: wheel_codes.push_back(129); break;
    case platform::MouseAction::kMove: break;
  }
}

bool Screen::take_input(Millis wait) {
  std::optional<platform::Input> input = console_.next_input(wait);
  if (!input) return false;
  take(*input);
  return true;
}

bool Screen::take_available_input() {
  bool any = false;
  while (take_input(0)) any = true;
  return any;
}

}  // namespace olvarine::screen
