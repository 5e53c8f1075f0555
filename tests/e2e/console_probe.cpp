// A small program for the end-to-end tests of the terminal console: it shows a fixed screen with a
// cursor, and writes every input it reads, numbered, on rows 6..23 in turn (input n on row
// 6 + (n - 1) % 18). 'q' ends it; 's' makes it sleep 1.5 s and then write "slept" on row 24; 'c'
// changes the cursor from underline to block to hidden and round again.
#include <cstdio>
#include <string>
#include <variant>

#include "platform/terminal/terminal_console.h"

using namespace olvarine::platform;

namespace {

void write_text(ScreenCells& cells, int column, int row, const std::string& text,
                std::uint8_t attribute = 0x07) {
  for (std::size_t i = 0; i < text.size() && column + i <= 80; ++i) {
    cells[(row - 1) * 80 + column - 1 + i] = {static_cast<std::uint8_t>(text[i]), attribute};
  }
}

std::string describe(const Input& input) {
  if (const auto* key = std::get_if<KeyPress>(&input)) {
    return "key " + std::to_string(key->character) + " " + std::to_string(key->scan);
  }
  const auto& mouse = std::get<MouseEvent>(input);
  return "mouse " + std::to_string(static_cast<int>(mouse.action)) + " " +
         std::to_string(mouse.column) + " " + std::to_string(mouse.row);
}

}  // namespace

int main(int argc, char** argv) {
  std::string shape = argc > 1 ? argv[1] : "underline";
  TerminalConsole console;
  ScreenCells cells{};
  // Row 1: the sixteen foregrounds on black; row 2: white on blue line drawing; row 3: black on
  // light grey.
  for (int colour = 0; colour < 16; ++colour) {
    cells[colour] = {static_cast<std::uint8_t>("0123456789ABCDEF"[colour]),
                     static_cast<std::uint8_t>(colour)};
  }
  write_text(cells, 1, 2, "\xC9\xCD\xBB\xB0\xB2\xDB\xB3\x01", 0x1F);
  write_text(cells, 1, 3, "board", 0x70);
  write_text(cells, 1, 4,
             std::string("colour ") + (console.has_colour() ? "yes" : "no") + " mouse " +
                 (console.has_mouse() ? "yes" : "no"));
  const Cursor shapes[] = {{5, 3, 6, 7}, {5, 3, 0, 7}, {5, 3, 0, 0}};  // underline, block, hidden
  int shape_index = shape == "block" ? 1 : shape == "hidden" ? 2 : 0;
  int count = 0;
  for (;;) {
    console.present(cells, shapes[shape_index]);
    Input input = *console.next_input(kWaitForever);
    std::string line = std::to_string(++count) + ": " + describe(input);
    write_text(cells, 1, 6 + (count - 1) % 18, line + std::string(80 - line.size(), ' '));
    if (const auto* key = std::get_if<KeyPress>(&input)) {
      if (key->character == 'q') break;
      if (key->character == 'c') shape_index = (shape_index + 1) % 3;
      if (key->character == 's') {
        console.present(cells, shapes[shape_index]);
        console.sleep(1500);
        write_text(cells, 1, 24, "slept");
      }
    }
  }
  return 0;
}
