// The one way the tests script what a user does: a Script of keys, typed text and mouse events,
// built as a value (so that a table of cases can hold one) and then played into a scripted
// console. Each input arrives a little after the one before, so that each get key takes exactly
// one of them and every screen on the way is presented.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/console.h"
#include "platform/scripted_console.h"
#include "screen/key_codes.h"

namespace olvarine::testing {

class Script {
 public:
  // Between one input and the next, unless after() says otherwise.
  static constexpr platform::Millis kGap = 10;

  // Ordinary keys, one for each character.
  Script& type(std::string_view text) {
    for (char c : text) key(static_cast<std::uint8_t>(c));
    return *this;
  }
  // An ordinary key: the character it gives.
  Script& key(std::uint8_t character) { return input(platform::KeyPress{character, 0}); }
  // An extended key: its scan code.
  Script& extended(std::uint8_t scan_code) { return input(platform::KeyPress{0, scan_code}); }
  Script& mouse(platform::MouseAction action, int column = 40, int row = 13) {
    return input(platform::MouseEvent{action, column, row});
  }
  // A mouse button goes down, and stays down until it is released.
  Script& press(platform::MouseButton button, int column = 40, int row = 13) {
    return mouse(button == platform::MouseButton::kLeft ? platform::MouseAction::kLeftDown
                                                        : platform::MouseAction::kRightDown,
                 column, row);
  }
  Script& release(platform::MouseButton button, int column = 40, int row = 13) {
    return mouse(button == platform::MouseButton::kLeft ? platform::MouseAction::kLeftUp
                                                        : platform::MouseAction::kRightUp,
                 column, row);
  }
  // Down and up again at the same moment.
  Script& click(platform::MouseButton button, int column = 40, int row = 13) {
    return press(button, column, row).after(0).release(button, column, row);
  }
  Script& input(const platform::Input& input) {
    steps_.push_back({next_time_, next_delay_, input, std::move(next_action_)});
    next_time_.reset();
    next_delay_ = gap_;
    next_action_ = nullptr;
    return *this;
  }
  // Something that happens outside the program (another program changing a file) just before the
  // next input is taken.
  Script& then_run(std::function<void()> action) {
    next_action_ = std::move(action);
    return *this;
  }

  Script& enter() { return key(screen::kEnter); }
  Script& esc() { return key(screen::kEsc); }
  Script& backspace() { return key(screen::kBackspace); }
  // F1..F10.
  Script& f(int n) { return extended(static_cast<std::uint8_t>(screen::scan::kF1 + n - 1)); }
  Script& f10() { return f(10); }
  Script& up(int times = 1) { return repeat(screen::scan::kUp, times); }
  Script& down(int times = 1) { return repeat(screen::scan::kDown, times); }
  Script& left(int times = 1) { return repeat(screen::scan::kLeft, times); }
  Script& right(int times = 1) { return repeat(screen::scan::kRight, times); }
  Script& home() { return extended(screen::scan::kHome); }
  Script& end() { return extended(screen::scan::kEnd); }
  Script& pg_up() { return extended(screen::scan::kPgUp); }
  Script& pg_down() { return extended(screen::scan::kPgDn); }
  Script& ins() { return extended(screen::scan::kIns); }
  Script& del() { return extended(screen::scan::kDel); }

  // The next input arrives this long after the one before, instead of the gap.
  Script& after(platform::Millis delay) {
    next_delay_ = delay;
    return *this;
  }
  // The inputs from here on arrive this long after the one before (kGap until said otherwise);
  // 0 makes them arrive together, as keys typed ahead do.
  Script& gap(platform::Millis delay) {
    gap_ = next_delay_ = delay;
    return *this;
  }
  // The next input arrives no earlier than this time of the console's clock.
  Script& at(platform::Millis time) {
    next_time_ = time;
    return *this;
  }
  // The inputs of `more`, with their delays, after these.
  Script& then(const Script& more) {
    const std::size_t first = steps_.size();
    steps_.insert(steps_.end(), more.steps_.begin(), more.steps_.end());
    if (next_action_ && first < steps_.size() && !steps_[first].action) {
      steps_[first].action = std::move(next_action_);
    }
    next_action_ = nullptr;
    return *this;
  }

  // The number of the next input: the screen shown while it is awaited is screens_at_input()[n].
  std::size_t next() const { return steps_.size(); }

  // Queues the inputs on the console, after whatever it holds already.
  void play(platform::ScriptedConsole& console) const {
    for (const Step& step : steps_) {
      if (step.action) console.then_run(step.action);
      if (step.time) {
        console.at(*step.time).input(step.input);
      } else {
        console.after(step.delay).input(step.input);
      }
    }
  }

 private:
  struct Step {
    std::optional<platform::Millis> time;  // when the input comes at a time of its own
    platform::Millis delay;
    platform::Input input;
    std::function<void()> action;  // run just before the input is taken
  };

  Script& repeat(std::uint8_t scan_code, int times) {
    for (int i = 0; i < times; ++i) extended(scan_code);
    return *this;
  }

  std::vector<Step> steps_;
  std::optional<platform::Millis> next_time_;
  platform::Millis gap_ = kGap;
  platform::Millis next_delay_ = kGap;
  std::function<void()> next_action_;
};

}  // namespace olvarine::testing
