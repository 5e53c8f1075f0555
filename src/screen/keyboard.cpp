#include "screen/keyboard.h"

#include "screen/key_codes.h"

namespace olvarine::screen {
namespace {

constexpr Millis kButtonSettleMillis = 200;
constexpr Millis kBeepMillis = 200;

bool in(int value, int low, int high) { return value >= low && value <= high; }

// Reads what input the console has without anyone watching the mouse: buttons go down and up and
// the pointer moves, but a click or a wheel turn made meanwhile is not counted, as no loop was
// there to see it. A button still held acts when a loop next reads the mouse.
void take_input_unwatched(Screen& screen) {
  const bool left = screen.left_pressed;
  const bool right = screen.right_pressed;
  const std::size_t wheel_turns = screen.wheel_codes.size();
  screen.take_available_input();
  screen.left_pressed = left;
  screen.right_pressed = right;
  screen.wheel_codes.resize(wheel_turns);
}

// The button code of this pass: one button alone, held now or pressed since the last pass. A
// button code is followed by a settling wait of 200 ms after which further presses of that button
// are dropped, so that a bouncing or doubled click gives one code; a button still held after it
// gives its code again on the next call.
std::optional<std::uint8_t> button_code(Screen& screen) {
  bool left = screen.left_down || screen.left_pressed;
  bool right = screen.right_down || screen.right_pressed;
  screen.left_pressed = false;
  screen.right_pressed = false;
  std::optional<std::uint8_t> code;
  if (left && !right) code = kLeftButton;
  if (right && !left) code = kRightButton;
  if (!code) return code;
  // Presses made during the settling wait are dropped; a button held through it stays down.
  screen.console().sleep(kButtonSettleMillis);
  take_input_unwatched(screen);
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
    return extended_code(scan);
  }
  if (in(scan, 128, 140)) return static_cast<std::uint8_t>(scan + 6);
  return std::nullopt;
}

std::uint8_t get_key(Screen& screen) {
  // What came before is taken before the screen shows: what the player does once it shows counts.
  take_input_unwatched(screen);
  screen.present();
  bool origin_known = screen.pointer_known;
  int origin_column = screen.pointer_column;
  int origin_row = screen.pointer_row;
  for (bool first_pass = true;; first_pass = false) {
    // What comes from here on comes while get key watches the mouse.
    if (!first_pass) {
      if (!screen.take_input(platform::kWaitForever)) continue;
      screen.take_available_input();
    }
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
  take_input_unwatched(screen);
  reset_mouse(screen);
  std::int32_t steps = timeout / 100;
  if (steps <= 1) return;
  screen.present();
  Millis deadline = screen.now() + static_cast<Millis>(steps - 1) * 100;
  for (;;) {
    if (!screen.keyboard_buffer.empty()) {
      screen.keyboard_buffer.pop_front();
      return;
    }
    // A button pressed since the wait began ends it, whether still held or not.
    if (screen.mouse_present &&
        (screen.left_down || screen.right_down || screen.left_pressed || screen.right_pressed)) {
      reset_mouse(screen);
      return;
    }
    Millis left = deadline - screen.now();
    if (left <= 0 || !screen.take_input(left)) return;
    screen.take_available_input();
  }
}

bool key_waiting(Screen& screen) {
  take_input_unwatched(screen);
  return !screen.keyboard_buffer.empty();
}

void flush_keyboard(Screen& screen) {
  take_input_unwatched(screen);
  screen.keyboard_buffer.clear();
}

// As the driver's reset does, the buttons are taken for up until they go down again: a button held
// through a reset (the press that ended a wait, or one held since before it) acts no more.
void reset_mouse(Screen& screen) {
  screen.left_pressed = false;
  screen.right_pressed = false;
  screen.left_down = false;
  screen.right_down = false;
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
