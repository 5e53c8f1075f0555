#include "screen/keyboard.h"

#include "screen/key_codes.h"

namespace olvarine::screen {
namespace {

constexpr Millis kButtonSettleMillis = 200;
constexpr Millis kBeepMillis = 200;

bool in(int value, int low, int high) { return value >= low && value <= high; }

// The button code of this pass: a press of one button alone. A button code is followed by a
// settling wait of 200 ms after which further presses of that button are dropped, so that a
// bouncing or doubled click gives one code.
std::optional<std::uint8_t> button_code(Screen& screen) {
  bool left = screen.left_pressed;
  bool right = screen.right_pressed;
  screen.left_pressed = false;
  screen.right_pressed = false;
  std::optional<std::uint8_t> code;
  if (left && !right && !screen.right_down) code = kLeftButton;
  if (right && !left && !screen.left_down) code = kRightButton;
  if (!code) return code;
  screen.console().sleep(kButtonSettleMillis);
  screen.take_available_input();
  if (*code == kLeftButton) {
    screen.left_pressed = false;
  } else {
    screen.right_pressed = false;
  }
  return code;
}

// The mouse code of this pass, if any: a movement beyond the sensitivities from where the pointer
// stood when get key began wins over a button; both buttons together give no button code.
std::optional<std::uint8_t> mouse_code(Screen& screen, int origin_column, int origin_row) {
  // The pointer as it stood when the buttons were read; what it does during the settling wait
  // counts in the next call.
  int row = screen.pointer_row;
  int column = screen.pointer_column;
  std::optional<std::uint8_t> code = button_code(screen);
  if (!screen.wheel_codes.empty()) {
    code = screen.wheel_codes.front();
    screen.wheel_codes.pop_front();
  }
  if (row - origin_row > screen.vertical_sensitivity) {
    code = kMouseDown;
  } else if (origin_row - row > screen.vertical_sensitivity) {
    code = kMouseUp;
  } else if (column - origin_column > screen.horizontal_sensitivity) {
    code = kMouseRight;
  } else if (origin_column - column > screen.horizontal_sensitivity) {
    code = kMouseLeft;
  }
  return code;
}

}  // namespace

std::optional<std::uint8_t> extended_key_code(std::uint8_t scan) {
  if (scan == 15 || in(scan, 16, 25) || in(scan, 30, 38) || in(scan, 44, 50) || in(scan, 59, 68) ||
      in(scan, 71, 73) || scan == 75 || scan == 77 || in(scan, 79, 127)) {
    return static_cast<std::uint8_t>(scan + 128);
  }
  if (in(scan, 128, 140)) return static_cast<std::uint8_t>(scan + 6);
  return std::nullopt;
}

std::uint8_t get_key(Screen& screen) {
  screen.present();
  bool origin_known = screen.pointer_known;
  int origin_column = screen.pointer_column;
  int origin_row = screen.pointer_row;
  bool first_pass = true;
  for (;;) {
    if (!first_pass && !screen.take_input(platform::kWaitForever)) continue;
    first_pass = false;
    screen.take_available_input();
    if (screen.mouse_present) {
      if (!origin_known && screen.pointer_known) {
        // The first report only tells where the pointer is.
        origin_known = true;
        origin_column = screen.pointer_column;
        origin_row = screen.pointer_row;
      }
      if (std::optional<std::uint8_t> code = mouse_code(screen, origin_column, origin_row))
        return *code;
    }
    while (!screen.keyboard_buffer.empty()) {
      platform::KeyPress key = screen.keyboard_buffer.front();
      screen.keyboard_buffer.pop_front();
      if (key.character != 0) return key.character;
      if (std::optional<std::uint8_t> code = extended_key_code(key.scan)) return *code;
      // An ignored key: from here on only the keyboard counts.
      while (screen.keyboard_buffer.empty()) screen.take_input(platform::kWaitForever);
    }
  }
}

void wait_for_key_with_timeout(Screen& screen, std::int32_t timeout) {
  reset_mouse(screen);
  std::int32_t steps = timeout / 100;
  if (steps <= 1) return;
  screen.present();
  Millis deadline = screen.now() + static_cast<Millis>(steps - 1) * 100;
  for (;;) {
    screen.take_available_input();
    if (!screen.keyboard_buffer.empty()) {
      screen.keyboard_buffer.pop_front();
      return;
    }
    if (screen.mouse_present && (screen.left_pressed || screen.right_pressed)) {
      reset_mouse(screen);
      return;
    }
    Millis left = deadline - screen.now();
    if (left <= 0 || !screen.take_input(left)) return;
  }
}

bool key_waiting(Screen& screen) {
  screen.take_available_input();
  return !screen.keyboard_buffer.empty();
}

void flush_keyboard(Screen& screen) {
  screen.take_available_input();
  screen.keyboard_buffer.clear();
}

void reset_mouse(Screen& screen) {
  screen.left_pressed = false;
  screen.right_pressed = false;
  screen.wheel_codes.clear();
}

void pause(Screen& screen, std::uint16_t milliseconds) {
  if (milliseconds == 0) return;
  screen.present();
  screen.console().sleep(milliseconds);
}

// The tone lasts 200 ms, and the program waits for it, as the bell of the PC speaker did.
void beep(Screen& screen) {
  screen.present();
  screen.console().beep();
  screen.console().sleep(kBeepMillis);
}

}  // namespace olvarine::screen
