/*
 * Plays a queue of timed inputs against a virtual clock, so that waits take no real time. at(),
 * after() and then_run() set the time and action that input() attaches to the event it queues.
 * next_input() moves the clock to that event, or by the wait if it comes too late, and records the
 * last presented screen with each input taken.
 */
#include "platform/scripted_console.h"

#include <algorithm>

#include "platform/code_page.h"

namespace olvarine::platform {

ScriptedConsole& ScriptedConsole::at(Millis time) {
  next_time_ = time;
  return *this;
}

ScriptedConsole& ScriptedConsole::after(Millis delay) {
  // With nothing queued, the delay counts from the clock, or from a later time already set.
  Millis last = script_.empty() ? std::max(next_time_, clock_) : script_.back().time;
  next_time_ = last + delay;
  return *this;
}

ScriptedConsole& ScriptedConsole::input(const Input& event) {
  Millis time = next_time_;
  // Times never fall along the queue: at(50) behind an event at 100 still gives 100.
  if (!script_.empty()) time = std::max(time, script_.back().time);
  script_.push_back({time, event, std::move(next_action_)});
  next_action_ = nullptr;
  return *this;
}

ScriptedConsole& ScriptedConsole::then_run(std::function<void()> action) {
  next_action_ = std::move(action);
  return *this;
}

void ScriptedConsole::present(const ScreenCells& cells, const Cursor& cursor) {
  cells_ = cells;
  cursor_ = cursor;
  ++present_count_;
}

// Ends a run that waits with time-outs for ever: a day of virtual time is more than any script.
void ScriptedConsole::check_time_limit() const {
  constexpr Millis kTimeLimit = 24LL * 3600 * 1000;
  if (clock_ > kTimeLimit) throw ScriptExhausted();
}

std::optional<Input> ScriptedConsole::next_input(Millis wait) {
  check_time_limit();
  if (script_.empty()) {
    if (wait == kWaitForever) throw ScriptExhausted();
    clock_ += wait;
    check_time_limit();
    return std::nullopt;
  }
  const ScriptedInput& front = script_.front();
  if (front.time > clock_) {
    // With the clock at 100 and an event at 150, a wait of 30 times out at 130; a wait of 50 takes
    // the event.
    if (wait != kWaitForever && front.time > clock_ + wait) {
      clock_ += wait;
      check_time_limit();
      return std::nullopt;
    }
    clock_ = front.time;
  }
  Input event = front.input;
  // Moved out before the pop destroys the entry; run after it, the action may queue more input.
  std::function<void()> before = std::move(script_.front().before);
  script_.pop_front();
  if (before) before();
  screens_at_input_.push_back(cells_);
  if (reader_line_used_) reader_at_input_.push_back({reader_line_, cursor_});
  input_times_.push_back(clock_);
  return event;
}

void ScriptedConsole::sleep(Millis duration) {
  if (duration > 0) clock_ += duration;
  check_time_limit();
}

std::vector<std::string> screen_lines(const ScreenCells& cells) {
  std::vector<std::string> lines;
  for (int row = 0; row < kScreenRows; ++row) {
    std::string line;
    for (int column = 0; column < kScreenColumns; ++column) {
      append_utf8(line, cp437_to_unicode(cells[row * kScreenColumns + column].character));
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

std::vector<std::string> ScriptedConsole::lines() const { return screen_lines(cells_); }

std::string ScriptedConsole::text() const {
  std::string out;
  for (const std::string& line : lines()) out += line + "\n";
  return out;
}

std::uint8_t ScriptedConsole::attribute(int column, int row) const {
  // Places count from 1: column 3 of row 2 is cell 82.
  return cells_[(row - 1) * kScreenColumns + column - 1].attribute;
}

std::uint8_t ScriptedConsole::character(int column, int row) const {
  return cells_[(row - 1) * kScreenColumns + column - 1].character;
}

}  // namespace olvarine::platform
