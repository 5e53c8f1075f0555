// Scripted inputs for the tests of screens that read keys and the mouse.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/console.h"
#include "platform/scripted_console.h"

namespace olvarine::testing {

// An ordinary key: the character it gives.
inline platform::Input key(std::uint8_t character) { return platform::KeyPress{character, 0}; }
// An extended key: its scan code.
inline platform::Input extended(std::uint8_t scan_code) { return platform::KeyPress{0, scan_code}; }
inline platform::Input mouse(platform::MouseAction action, int column = 40, int row = 13) {
  return platform::MouseEvent{action, column, row};
}

// Each input a little after the one before, so that each get key takes exactly one of them.
inline void script(platform::ScriptedConsole& console, const std::vector<platform::Input>& inputs) {
  for (const platform::Input& input : inputs) console.after(10).input(input);
}

}  // namespace olvarine::testing
