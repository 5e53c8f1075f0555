// The reader mode in a real terminal, tmux: after each key of a walk through the main menu, a
// list, the instructions and the editor's first screens, the cursor is shown on the focus and the
// row below the screen holds the sentence. And the sentence is text that a speech synthesizer can
// say.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/built_files.h"

namespace olvarine::testing {
namespace {

// The output of a command run by the shell, or nothing when it failed.
std::optional<std::string> output_of(const std::string& command) {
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

bool installed(const std::string& program) {
  return output_of("command -v " + program).has_value();
}

// A tmux server of the test's own, with one 80x26 window running a command.
class TmuxWindow {
 public:
  explicit TmuxWindow(const std::string& command)
      : socket_("olvarine-reader-" + std::to_string(::getpid())) {
    started_ =
        output_of(tmux("new-session -d -x 80 -y 26 -s reader '" + command + "'")).has_value();
  }
  ~TmuxWindow() { output_of(tmux("kill-server")); }
  bool started() const { return started_; }

  void send(const std::string& keys) { output_of(tmux("send-keys -t reader " + keys)); }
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
  // Waits up to 5 s for the row to read `text`; returns what it read last.
  std::string wait_for_row(int number, const std::string& text) {
    std::string read;
    for (int tries = 0; tries < 100; ++tries) {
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

struct Step {
  const char* keys;      // as tmux send-keys takes them
  const char* sentence;  // row 26
  const char* cursor;    // column, row, shown
};

TEST(ReaderScreens, TheCursorFollowsTheFocusAndRow26SaysWhatChangedAfterEachKey) {
  if (!installed("tmux")) GTEST_SKIP() << "tmux is not installed";
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("olvarine-reader-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(built_file("classics/classics.OLP"), folder / "classics.OLP",
                             std::filesystem::copy_options::overwrite_existing);
  TmuxWindow window("cd " + folder.string() + " && TERM=xterm-256color " + built_program() +
                    " --reader /nl; sleep 60");
  ASSERT_TRUE(window.started());
  const Step steps[] = {
      {"", "Olvarine, by Brindlewick Software. Press a key.", "29 18 shown"},
      {"Space", "Main menu. 1 Play Olvarine. 1 of 5. Arrows and Enter.", "31 14 shown"},
      {"Down", "2 Create Olvarine. 2 of 5.", "31 15 shown"},
      {"Down", "3 Instructions. 3 of 5.", "31 16 shown"},
      {"Enter", "Instructions. 1 How to play Olvarine. 1 of 4. Arrows and Enter.", "28 14 shown"},
      {"Enter", "How to play Olvarine: 15 lines from the cursor. Press a key.", "8 7 shown"},
      {"Space", "Instructions. 1 How to play Olvarine. 1 of 4. Arrows and Enter.", "28 14 shown"},
      {"4", "Main menu. 3 Instructions. 3 of 5. Arrows and Enter.", "31 16 shown"},
      {"1", "Files. classics. 1 of 1. Arrows and Enter, Esc to leave.", "36 6 shown"},
      {"Escape", "Main menu. 1 Play Olvarine. 1 of 5. Arrows and Enter.", "31 14 shown"},
      {"2", "File name window. Enter filename : or press ENTER to Return.", "40 11 shown"},
      {"T", "File name: T", "41 11 shown"},
      {"Enter", "Author's name: 0 characters typed. Press F10 to continue or Esc to quit.",
       "32 13 shown"},
      {"F10", "This line is used in the final Acrostic and cannot be left blank. Press any key",
       "8 21 shown"},
      {"Space", "Author's name: 0 characters typed. Press F10 to continue or Esc to quit.",
       "32 13 shown"},
      {"A", "Author's name: 1 character typed.", "33 13 shown"},
      {"F10", "Menu. Add. 1 of 3. Press ENTER to add an Acrostic. Arrow keys to move.",
       "17 24 shown"},
      {"Right", "View. 2 of 3.", "37 24 shown"},
  };
  for (const Step& step : steps) {
    if (*step.keys != '\0') window.send(step.keys);
    EXPECT_EQ(window.wait_for_row(26, step.sentence), step.sentence) << "after " << step.keys;
    EXPECT_EQ(window.cursor(), step.cursor) << "after " << step.keys;
  }
  std::filesystem::remove_all(folder);
}

TEST(ReaderScreens, TheSentenceIsTextASpeechSynthesizerSays) {
  if (!installed("espeak-ng")) GTEST_SKIP() << "espeak-ng is not installed";
  const std::filesystem::path wav = std::filesystem::temp_directory_path() /
                                    ("olvarine-reader-" + std::to_string(::getpid()) + ".wav");
  ASSERT_TRUE(output_of("espeak-ng -w " + wav.string() +
                        " 'Main menu. 1 Play Olvarine. 1 of 5. Arrows and Enter.'"));
  ASSERT_TRUE(std::filesystem::exists(wav));
  EXPECT_GT(std::filesystem::file_size(wav), 44u) << "more than a WAV header";
  std::filesystem::remove(wav);
}

}  // namespace
}  // namespace olvarine::testing
