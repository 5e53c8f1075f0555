// A console for tests: a script of keys and mouse events, a virtual clock that waits advance at
// once, and the presented screen readable as text and attributes.
#pragma once

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"

namespace olvarine::platform {

// Thrown when the program waits for input that the script no longer has; a test run ends with it.
class ScriptExhausted : public std::runtime_error {
 public:
  ScriptExhausted() : std::runtime_error("the key script is used up") {}
};

enum class MouseButton { kLeft, kRight };

class ScriptedConsole : public Console {
 public:
  // --- the script: events arrive in the order they are added, each not before its time.
  // Events added after at(t) arrive no earlier than virtual time t.
  ScriptedConsole& at(Millis time);
  // Events added after after(d) arrive no earlier than d ms after the previous event's time.
  ScriptedConsole& after(Millis delay);
  // A key press or a mouse event (a button pressed stays down, across reads and pauses, until it
  // is released). Tests build their inputs as a testing::Script, which comes here.
  ScriptedConsole& input(const Input& input);
  // Something that happens outside the program (another program changing a file) just before the
  // next input added after this call is taken.
  ScriptedConsole& then_run(std::function<void()> action);

  // --- settings
  void set_mouse(bool mouse) { mouse_ = mouse; }

  // --- Console
  void present(const ScreenCells& cells, const Cursor& cursor) override;
  std::optional<Input> next_input(Millis wait) override;
  Millis now() const override { return clock_; }
  void sleep(Millis duration) override;
  void beep() override { beep_times_.push_back(clock_); }
  bool has_colour() const override { return true; }
  bool has_mouse() const override { return mouse_; }
  void use_reader_line() override { reader_line_used_ = true; }
  void set_reader_line(std::string_view line) override { reader_line_ = line; }

  // --- what the program showed
  const ScreenCells& cells() const { return cells_; }
  const Cursor& cursor() const { return cursor_; }
  // Whether the program asked for the reader's line, and what it last said there.
  bool reader_line_used() const { return reader_line_used_; }
  const std::string& reader_line() const { return reader_line_; }
  // The last presented screen as 25 lines of UTF-8 text (code page 437 drawn as Unicode).
  std::vector<std::string> lines() const;
  // The same, joined with a newline after every line.
  std::string text() const;
  std::uint8_t attribute(int column, int row) const;
  std::uint8_t character(int column, int row) const;
  // With the reader's line: the line and the cursor shown when each input was taken, in order.
  struct ReaderView {
    std::string line;
    Cursor cursor;
  };
  const std::vector<ReaderView>& reader_at_input() const { return reader_at_input_; }
  // The screens that were shown when each input was taken, in order.
  const std::vector<ScreenCells>& screens_at_input() const { return screens_at_input_; }
  // Virtual times at which each input was taken.
  const std::vector<Millis>& input_times() const { return input_times_; }
  const std::vector<Millis>& beep_times() const { return beep_times_; }
  int present_count() const { return present_count_; }
  std::size_t pending_inputs() const { return script_.size(); }

 private:
  struct ScriptedInput {
    Millis time;
    Input input;
    std::function<void()> before;  // run just before the input is taken
  };
  void check_time_limit() const;

  std::deque<ScriptedInput> script_;
  std::function<void()> next_action_;
  Millis next_time_ = 0;
  Millis clock_ = 0;
  bool mouse_ = true;
  bool reader_line_used_ = false;
  std::string reader_line_;
  ScreenCells cells_{};
  Cursor cursor_{};
  int present_count_ = 0;
  std::vector<ScreenCells> screens_at_input_;
  std::vector<ReaderView> reader_at_input_;
  std::vector<Millis> input_times_;
  std::vector<Millis> beep_times_;
};

// 25 lines of UTF-8 text for a screen of cells.
std::vector<std::string> screen_lines(const ScreenCells& cells);

}  // namespace olvarine::platform
