// The reader mode in a real terminal, tmux: after each key of a walk through the main menu, a
// list, the instructions and the editor's first screens, the cursor is shown on the focus and the
// row below the screen holds the sentence.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "e2e/tmux_window.h"
#include "support/built_files.h"

namespace olvarine::testing {
namespace {

// Sets up a folder with one play file, starts the built program there in a tmux window, and hands
// walk_through a table of steps: a key, the sentence expected, and the cursor as column, row and
// visibility. The steps share one session, so each starts from the screen the step before it left,
// and a step added or removed shifts what follows.
TEST(ReaderScreens, TheCursorFollowsTheFocusAndRow26SaysWhatChangedAfterEachKey) {
  // Skipping comes before the folder is made, so a skipped run leaves nothing behind.
  if (!installed("tmux")) GTEST_SKIP() << "tmux is not installed";
  // The process id keeps test processes running at the same time out of each other's folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("olvarine-reader-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  // The walk expects "classics. 1 of 1", so this must stay the only play file here.
  std::filesystem::copy_file(built_file("classics/classics.OLP"), folder / "classics.OLP",
                             std::filesystem::copy_options::overwrite_existing);
  // The sleep holds the window open after the program ends, even when it fails.
  TmuxWindow window("cd " + folder.string() + " && TERM=xterm-256color " + built_program() +
                    " --reader /nl; sleep 60");
  ASSERT_TRUE(window.started());
  // The empty first key checks the opening screen. Down takes the cursor from "31 14" to "31 15";
  // typing T takes it from column 40 to 41.
  walk_through(
      window,
      {
          {"", "Olvarine, by Brindlewick Software. Press a key.", "29 18 shown"},
          {"Space", "Main menu. 1 Play Olvarine. 1 of 5. Arrows and Enter.", "31 14 shown"},
          {"Down", "2 Create Olvarine. 2 of 5.", "31 15 shown"},
          {"Down", "3 Instructions. 3 of 5.", "31 16 shown"},
          {"Enter", "Instructions. 1 How to play Olvarine. 1 of 4. Arrows and Enter.",
           "28 14 shown"},
          {"Enter", "How to play Olvarine: 15 lines from the cursor. Press a key.", "8 7 shown"},
          {"Space", "Instructions. 1 How to play Olvarine. 1 of 4. Arrows and Enter.",
           "28 14 shown"},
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
          {"Left", "Add. 1 of 3.", "17 24 shown"},
          {"Enter", "Quotation line 1: 0 characters typed. F10 to save, Esc to leave.",
           "19 10 shown"},
      });
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace olvarine::testing
