// Play in the reader mode in a real terminal, tmux: a walk from the start to Quit through a play
// file of two puzzles, with the sentence on row 26 and the cursor after every key; the title
// screens said as they are drawn; and a sentence of the program spoken by a speech synthesizer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/tmux_window.h"
#include "files/play_record.h"
#include "files/puzzle_fixtures.h"
#include "play/play_board_fixture.h"
#include "support/built_files.h"

namespace olvarine::testing {
namespace {

// A folder of the test's own holding READER.OLP: "HI / O" (column 1 holds O, Y, H from letter
// row 1 down, column 2 E, I, S; the letters left over spell YES), then a board of twelve columns
// whose readings are longer than the line.
class ReaderPlayFolder {
 public:
  ReaderPlayFolder()
      : path_(std::filesystem::temp_directory_path() /
              ("olvarine-reader-play-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path_);
    files::PlayRecord header;
    header.description = "Ann Example";
    const files::PlayRecord greeting =
        play::testing::make_board({"HI", "O ", "  "}, {"OE", "YI", "HS"}, "Greeting");
    const files::PlayRecord wide =
        play::testing::make_board({"TWELVE CELLS", "ON EACH ROW ", "            "},
                                  {"ONEEACHCELLS", "TW LVE  ROW ", "            "}, "Wide");
    write_file_bytes((path_ / "READER.OLP").string(), play_file_bytes({header, greeting, wide}));
  }
  ~ReaderPlayFolder() { std::filesystem::remove_all(path_); }
  std::string path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

// The program in tmux, in the folder, on a terminal type that places the cursor.
std::string program_in(const ReaderPlayFolder& folder, const std::string& how) {
  return "cd " + folder.path() + " && TERM=xterm-256color " + how + "; sleep 60";
}

TEST(ReaderPlay, AWalkFromTheStartToQuitSaysEveryKeyWithTheCursorOnTheFocus) {
  if (!installed("tmux")) GTEST_SKIP() << "tmux is not installed";
  ReaderPlayFolder folder;
  TmuxWindow window(program_in(folder, built_program() + " --reader /nl READER.OLP"));
  ASSERT_TRUE(window.started());
  walk_through(
      window,
      {
          {"", "Olvarine, by Brindlewick Software. Press a key.", "29 18 shown"},
          {"Space", "Olvarine file by Ann Example. 2 Acrostics. Press a key.", "23 9 shown"},
          {"Space", "Olvarine. Greeting. 1 of 2. Arrows and Enter, Esc to leave.", "16 6 shown"},
          {"Enter", "Greeting. F1 for help. Column 1: O. Left in column: O Y H.", "39 11 shown"},
          {"F5", "Train on.", "39 11 shown"},
          {"Space", "Carrying O.", "39 11 shown"},
          {"Up", "Row 3, column 1, gap.", "39 9 shown"},
          {"Up", "Row 2, column 1, blank. Word _.", "39 7 shown"},
          {"Up", "Row 1, column 1, blank. Word _ _.", "39 5 shown"},
          {"Space", "Train: not this letter. Carrying O.", "39 5 shown"},
          {"Down", "Row 2, column 1, blank. Word _.", "39 7 shown"},
          {"Enter", "Placed O. Word O. Hand empty.", "39 7 shown"},
          {"F5", "Train off.", "39 7 shown"},
          {"F6", "Cheat: H in row 1, column 1. Word H _.", "39 7 shown"},
          {"F9", "Position saved.", "39 7 shown"},
          {"F1", "Help: F3 the line in full, F4 the row, F8 the columns. Any key to go on.",
           "11 7 shown"},
          {"Space", "Row 2, column 1, O. Word O.", "39 7 shown"},
          {"Right", "Row 2, column 2, gap.", "41 7 shown"},
          {"Down", "Row 3, column 2, gap.", "41 9 shown"},
          {"Down", "Column 2: E. Left in column: E I S.", "41 11 shown"},
          {"Down", "Column 2: I. Left in column: E I S.", "41 13 shown"},
          {"Space", "Carrying I.", "41 13 shown"},
          {"F3", "Letter row 2, column 2: blank. Left in column: E S. Carrying I.", "41 13 shown"},
          {"F8", "Column 1: Y. Column 2: E S.", "41 13 shown"},
          {"Up", "Column 2: E. Left in column: E S.", "41 11 shown"},
          {"Up", "Row 3, column 2, gap.", "41 9 shown"},
          {"Up", "Row 2, column 2, gap.", "41 7 shown"},
          {"Up", "Row 1, column 2, blank. Word H _.", "41 5 shown"},
          {"F4", "Row 1: H blank.", "41 5 shown"},
          {"Space", "Placed I. Quotation complete. The letters left over spell YES.", "41 5 shown"},
          {"Escape", "Olvarine. Greeting. 1 of 2. Arrows and Enter, Esc to leave.", "16 6 shown"},
          {"Down", "Wide. 2 of 2.", "16 7 shown"},
          {"Enter", "Wide. F1 for help. Column 1: O. Left in column: O T.", "29 11 shown"},
          // The letters left in every column in three parts, each ending between two columns.
          {"F8", "Column 1: O T. Column 2: N W. Column 3: E. Column 4: E L. F8 for more",
           "29 11 shown"},
          {"F8", "Column 5: A V. Column 6: C E. Column 7: H. Column 8: C. F8 for more",
           "29 11 shown"},
          {"F8", "Column 9: E R. Column 10: L O. Column 11: L W. Column 12: S.", "29 11 shown"},
          {"F4", "Letter row 1: O N E E A C H C E L L S.", "29 11 shown"},
          // The list again, from its first entry.
          {"Escape", "Olvarine. Greeting. 1 of 2. Arrows and Enter, Esc to leave.", "16 6 shown"},
          {"Escape", "Main menu. 1 Play Olvarine. 1 of 5. Arrows and Enter.", "31 14 shown"},
          {"5", "Olvarine is closing, with a notice of the Request form. Press a key to end.",
           "11 2 shown"},
      });
}

TEST(ReaderPlay, TheTitleSaysItselfWithTheCursorOnItWhileItIsDrawnAndWhileItWaits) {
  if (!installed("tmux")) GTEST_SKIP() << "tmux is not installed";
  ReaderPlayFolder folder;
  TmuxWindow window(program_in(folder, "OLVARINE_READER=1 " + built_program()));
  ASSERT_TRUE(window.started());
  walk_through(window, {
                           {"", "Olvarine, by Brindlewick Software. Press a key.", "29 18 shown"},
                           // At once, while the letters are still drawn.
                           {"Space", "Olvarine, the title. Press a key.", "10 9 shown"},
                       });
  // The whole title is drawn before the key pressed meanwhile ends its wait.
  std::this_thread::sleep_for(std::chrono::seconds(3));
  walk_through(window, {{"", "Olvarine, the title. Press a key.", "10 9 shown"}});
  walk_through(window,
               {{"Space", "Main menu. 1 Play Olvarine. 1 of 5. Arrows and Enter.", "31 14 shown"}},
               20);
}

TEST(ReaderPlay, ASentenceOfThePlayIsTextASpeechSynthesizerSays) {
  if (!installed("tmux")) GTEST_SKIP() << "tmux is not installed";
  if (!installed("espeak-ng")) GTEST_SKIP() << "espeak-ng is not installed";
  ReaderPlayFolder folder;
  TmuxWindow window(program_in(folder, built_program() + " --reader /nl READER.OLP"));
  ASSERT_TRUE(window.started());
  walk_through(
      window,
      {
          {"", "Olvarine, by Brindlewick Software. Press a key.", "29 18 shown"},
          {"Space", "Olvarine file by Ann Example. 2 Acrostics. Press a key.", "23 9 shown"},
          {"Space", "Olvarine. Greeting. 1 of 2. Arrows and Enter, Esc to leave.", "16 6 shown"},
      });
  window.send("Enter");
  window.send("Up");
  window.send("Up");
  // The line of the quotation's first row, as the program wrote it.
  const std::string sentence = window.wait_for_row(26, "Row 2, column 1, blank. Word _.");
  ASSERT_EQ(sentence, "Row 2, column 1, blank. Word _.");
  const std::filesystem::path text = std::filesystem::path(folder.path()) / "sentence.txt";
  const std::filesystem::path wav = std::filesystem::path(folder.path()) / "sentence.wav";
  std::ofstream(text) << sentence << "\n";
  ASSERT_TRUE(output_of("espeak-ng -f " + text.string() + " -w " + wav.string()));
  ASSERT_TRUE(std::filesystem::exists(wav));
  EXPECT_GT(std::filesystem::file_size(wav), 44u) << "more than a WAV header";
  // Its sounds, written as phonemes: "Row 2, column 1, blank. Word" said word for word.
  std::istringstream phonemes(output_of("espeak-ng -q -x -f " + text.string()).value_or(""));
  const std::vector<std::string> words{std::istream_iterator<std::string>(phonemes),
                                       std::istream_iterator<std::string>()};
  EXPECT_GE(words.size(), 6u);
}

}  // namespace
}  // namespace olvarine::testing
