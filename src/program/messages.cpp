/*
 * Shows red boxes from row 5 down, centred by their text. One line goes straight to the message
 * box; several lines open a window, are spoken and drawn, and the window closes after a key.
 */
#include "program/messages.h"

#include <algorithm>
#include <string>

#include "screen/keyboard.h"
#include "screen/speech.h"
#include "screen/windows.h"
#include "screen/writers.h"

namespace olvarine::program {

using namespace screen::drawing;

void show_message(screen::Screen& screen, std::string_view message) {
  // Two more columns for the frame: 10 characters make 12, so on 80 columns the box starts at 35.
  int width = static_cast<int>(message.size()) + 2;
  screen::message_box(screen, {(screen::kColumns - width) / 2 + 1, 5}, on(kYellow, kRed),
                      BoxStyle::kDouble, message);
}

void show_message(screen::Screen& screen, std::initializer_list<std::string_view> lines) {
  std::size_t longest = 0;
  for (std::string_view line : lines) longest = std::max(longest, line.size());
  // Capped so that the frame still fits the screen; longer lines are cut when drawn but spoken
  // whole.
  const int length = static_cast<int>(std::min<std::size_t>(longest, screen::kColumns - 2));
  const int x = (screen::kColumns - (length + 2)) / 2 + 1;
  const int height = static_cast<int>(lines.size());
  screen::open_window(screen, {x, 5, x + length + 1, 5 + height + 1}, on(kYellow, kRed),
                      BoxStyle::kDouble);
  const std::size_t first = lines.size() == 0 ? 0 : lines.begin()->find_first_not_of(' ');
  // The minimum also bounds the "not found" result of a blank first line.
  screen.focus_on(x + 1 + static_cast<int>(std::min<std::size_t>(first, length)), 6);
  std::string spoken;
  for (std::string_view line : lines) spoken += std::string(line) + ' ';
  screen.say(screen::sentence_of({spoken, "Press a key"}));
  int y = 6;
  for (std::string_view line : lines) {
    std::string text(line.substr(0, static_cast<std::size_t>(length)));
    // Pads short lines so that each row is written across the full inside width.
    text.resize(static_cast<std::size_t>(length), ' ');
    screen::write_at(screen, {x + 1, y++}, on(kYellow, kRed), text);
  }
  screen::get_key(screen);
  screen::close_window(screen);
}

}  // namespace olvarine::program
