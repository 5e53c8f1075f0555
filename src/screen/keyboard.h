// Keys, the mouse as a pad of arrow and button codes, waits and the bell.
#pragma once

#include <cstdint>
#include <optional>

#include "screen/screen.h"

namespace olvarine::screen {

// The key code of an extended key with scan code s, or nothing for a key that is ignored.
std::optional<std::uint8_t> extended_key_code(std::uint8_t scan);

// Shows the screen, then waits for a key press or a mouse action and returns its key code.
std::uint8_t get_key(Screen& screen);
// Waits until a key or mouse button is pressed or the time is up (T div 100 - 1 steps of 100 ms;
// below 200 ms no wait at all). A key that ends the wait is read and dropped.
void wait_for_key_with_timeout(Screen& screen, std::int32_t timeout);
// Whether a keyboard key is waiting (nothing is read from the buffer).
bool key_waiting(Screen& screen);
void flush_keyboard(Screen& screen);
// Forgets the mouse button presses counted so far, and takes the buttons for up until they are
// pressed again.
void reset_mouse(Screen& screen);
// Shows the screen, then waits that many milliseconds.
void pause(Screen& screen, std::uint16_t milliseconds);
// The bell: shows the screen, sounds the tone and waits the 200 ms it lasts.
void beep(Screen& screen);

}  // namespace olvarine::screen
