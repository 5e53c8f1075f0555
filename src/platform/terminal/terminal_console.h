// The console on a real terminal, through curses: the 80x25 cells centred in the terminal, keys as
// the PC keyboard gives them, the mouse, the bell. Restores the terminal when it goes, and on every
// other way out of the program (see terminal_restore.h).
#pragma once

#include <array>
#include <cstdint>
#include <cwchar>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "platform/terminal/cell_look.h"

namespace olvarine::platform {

// Thrown when the terminal cannot be started or has gone away under the program.
class TerminalError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class InputDecoder;

// The two lines of the message shown while the terminal is smaller than the `rows` the program
// needs (the screen's 25, or 26 with the reader's line), around the line with the terminal's size.
std::string terminal_too_small_text(int rows);
std::string terminal_too_small_hint(int rows);

// Thrown when the user leaves the message that the terminal is too small with Esc or Ctrl-C: the
// program ends as after Quit, with the terminal given back and exit code 0.
class QuitFromTooSmallTerminal : public std::exception {
 public:
  const char* what() const noexcept override { return "quit at a terminal too small"; }
};

class TerminalConsole : public Console {
 public:
  // Takes over the terminal on standard input and output.
  TerminalConsole();
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  void present(const ScreenCells& cells, const Cursor& cursor) override;
  std::optional<Input> next_input(Millis wait) override;
  Millis now() const override;
  void sleep(Millis duration) override;
  void beep() override;
  bool has_colour() const override { return colours_.depth != ColourDepth::kNone; }
  bool has_mouse() const override { return mouse_; }
  void use_reader_line() override;
  void set_reader_line(std::string_view line) override { reader_line_ = line; }

 private:
  void set_up_colours();
  void define_pair(int pair);
  void set_up_mouse();
  void set_up_cursor_shapes();
  void take_terminal_size();
  void take_new_terminal_size();
  void show_size_needed();
  struct DrawnCell;
  void draw_cell(int index, const Cell& cell, DrawnCell& previous);
  // On a Unicode terminal, the character that shows code page character `code`: its own, or '?'
  // where the terminal would not fit it in one cell.
  wchar_t unicode_glyph(std::uint8_t code);
  void show_cursor(const Cursor& cursor);
  void draw_reader_line();
  void draw(const ScreenCells& cells, const Cursor& cursor);
  // Waits up to `timeout` ms (-1: no limit) for bytes from the terminal or a change of its size,
  // and feeds the decoder what came; returns whether bytes came.
  bool read_bytes(Millis timeout);
  // The next input the decoder has by now, in the screen's cells. While the terminal is too small
  // keys are dropped, and Esc or Ctrl-C throws QuitFromTooSmallTerminal.
  std::optional<Input> take_decoded();
  void write_raw(const std::string& bytes);

  void* curses_screen_ = nullptr;
  bool unicode_ = false;
  static constexpr wchar_t kGlyphUnknown = -1;
  std::array<wchar_t, 256> unicode_glyphs_;  // by code page character, once worked out
  ColourSetup colours_;
  std::vector<bool> defined_pairs_;  // by pair number: whether curses has its colours yet
  bool mouse_ = false;
  bool mouse_tracking_on_ = false;
  std::string block_cursor_sequence_;
  std::string underline_cursor_sequence_;
  int shown_cursor_shape_ = -1;  // -1 unknown, 0 underline, 1 block
  int shown_cursor_visibility_ = -1;

  bool too_small_ = false;
  int rows_needed_ = kScreenRows;
  bool reader_line_used_ = false;
  std::string reader_line_;
  int origin_column_ = 0;  // terminal column and line of screen cell (1, 1), from 0
  int origin_line_ = 0;
  ScreenCells shown_{};
  Cursor shown_cursor_{};
  bool anything_shown_ = false;
  bool repaint_all_ = true;
  std::unique_ptr<InputDecoder> decoder_;
};

}  // namespace olvarine::platform
