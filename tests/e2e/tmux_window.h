// The built program in tmux, a real terminal, for the reader mode's tests: a server on a socket of
// the test's own, one window of 80 x 26 (the screen and the spoken line below it), keys sent as
// tmux names them, and the window's rows and cursor read back.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace olvarine::testing {

// The output of a command run by the shell, or nothing when it failed.
inline std::optional<std::string> output_of(const std::string& command) {
  std::FILE* pipe = ::popen((command + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  std::string output;
  std::array<char, 512> buffer;
  while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
    output.append(buffer.data(), n);
  int status = ::pclose(pipe);
  if (status != 0) return std::nullopt;
  return output;
}

inline bool installed(const std::string& program) {
  return output_of("command -v " + program).has_value();
}

class TmuxWindow {
 public:
  explicit TmuxWindow(const std::string& command)
      : socket_("olvarine-reader-" + std::to_string(::getpid())) {
    started_ =
        output_of(tmux("new-session -d -x 80 -y 26 -s reader '" + command + "'")).has_value();
  }
  ~TmuxWindow() { output_of(tmux("kill-server")); }
  TmuxWindow(const TmuxWindow&) = delete;
  TmuxWindow& operator=(const TmuxWindow&) = delete;
  bool started() const { return started_; }

  void send(const std::string& keys) { output_of(tmux("send-keys -t reader " + keys)); }
  // The row (from 1) as text, its trailing blanks left out.
  std::string row(int number) {
    std::string pane = output_of(tmux("capture-pane -p -t reader")).value_or("");
    std::size_t at = 0;
    for (int line = 1; line < number && at != std::string::npos; ++line) {
      at = pane.find('\n', at);
      if (at != std::string::npos) ++at;
    }
    if (at == std::string::npos || at >= pane.size()) return "";
    std::string text = pane.substr(at, pane.find('\n', at) - at);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  // "column row shown", the column and row from 1.
  std::string cursor() {
    std::string place =
        output_of(tmux("display -p -t reader '#{cursor_x} #{cursor_y} #{cursor_flag}'"))
            .value_or("");
    int x = 0, y = 0, shown = 0;
    if (std::sscanf(place.c_str(), "%d %d %d", &x, &y, &shown) != 3) return "?";
    return std::to_string(x + 1) + " " + std::to_string(y + 1) + (shown ? " shown" : " hidden");
  }
  // Waits up to `seconds` for the row to read `text`; returns what it read last.
  std::string wait_for_row(int number, const std::string& text, int seconds = 5) {
    std::string read;
    for (int tries = 0; tries < seconds * 20; ++tries) {
      read = row(number);
      if (read == text) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // What the program draws with the sentence (the cursor) goes out in the same update.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return read;
  }

 private:
  std::string tmux(const std::string& arguments) const {
    return "tmux -L " + socket_ + " -f /dev/null " + arguments;
  }
  std::string socket_;
  bool started_ = false;
};

// A key of a walk through the reader mode, and what the window shows after it.
struct ReaderStep {
  const char* keys;      // as tmux send-keys takes them; "" for none
  const char* sentence;  // row 26
  const char* cursor;    // column, row, shown
};

// Sends each step's keys and checks the sentence and the cursor, waiting up to `seconds` for the
// sentence.
inline void walk_through(TmuxWindow& window, const std::vector<ReaderStep>& steps,
                         int seconds = 5) {
  for (const ReaderStep& step : steps) {
    if (*step.keys != '\0') window.send(step.keys);
    EXPECT_EQ(window.wait_for_row(26, step.sentence, seconds), step.sentence)
        << "after " << step.keys;
    EXPECT_EQ(window.cursor(), step.cursor) << "after " << step.keys << ": " << step.sentence;
  }
}

}  // namespace olvarine::testing
