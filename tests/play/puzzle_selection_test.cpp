#include "play/puzzle_selection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>

#include "files/play_record.h"
#include "files/puzzle_fixtures.h"
#include "files/record_conversion.h"
#include "platform/scripted_console.h"
#include "program/program.h"
#include "screen/key_codes.h"
#include "support/screen_text.h"

namespace olvarine::play {
namespace {

using platform::ScreenCells;

// A scripted console that runs a step once, just after the given number of inputs has been taken:
// the way to change a file while the program waits for a key.
class HookedConsole : public platform::ScriptedConsole {
 public:
  void run_after_input(std::size_t count, std::function<void()> step) {
    hook_count_ = count;
    hook_ = std::move(step);
  }
  std::optional<platform::Input> next_input(platform::Millis wait) override {
    std::optional<platform::Input> input = ScriptedConsole::next_input(wait);
    if (input && hook_ && input_times().size() == hook_count_) std::exchange(hook_, nullptr)();
    return input;
  }

 private:
  std::size_t hook_count_ = 0;
  std::function<void()> hook_;
};

// A playable puzzle with the given description.
files::PlayRecord puzzle(int number, const std::string& description) {
  files::PlayRecord record;
  files::copy_to_play_record(testing::sample_source_record(number), record);
  record.description = description;
  return record;
}

void write_play_file(const std::string& name, const std::string& author,
                     const std::vector<std::string>& descriptions) {
  files::PlayRecord header;
  header.description = author;
  std::vector<files::PlayRecord> records = {header};
  int number = 1;
  for (const std::string& description : descriptions)
    records.push_back(puzzle(number++, description));
  testing::write_file_bytes(name, testing::play_file_bytes(records));
}

std::string row(const ScreenCells& cells, int y) {
  std::string text;
  for (int x = 0; x < 80; ++x) text += static_cast<char>(cells[(y - 1) * 80 + x].character);
  return text;
}

bool screen_shows(const ScreenCells& cells, std::string_view text) {
  for (int y = 1; y <= 25; ++y) {
    if (row(cells, y).find(text) != std::string::npos) return true;
  }
  return false;
}

class PuzzleSelectionTest : public ::testing::Test {
 protected:
  // Runs the selection on the script; false when the script ran out before it returned.
  bool run() {
    try {
      choose_and_play_puzzles(program);
      return true;
    } catch (const platform::ScriptExhausted&) {
      return false;
    }
  }
  const ScreenCells& screen_at_input(std::size_t n) { return console.screens_at_input().at(n); }

  testing::TemporaryDirectory directory;
  testing::CurrentDirectory current{directory.path()};
  HookedConsole console;
  program::Program program{console, {}};
};

TEST_F(PuzzleSelectionTest, NoPlayFileShowsTheMessageAndReturns) {
  std::filesystem::create_directory("folder.OLP");  // a directory holds no puzzles
  EXPECT_FALSE(run());
  EXPECT_TRUE(testing::screen_matches_golden(program.screen, "selection_no_files.txt"));
  EXPECT_EQ(testing::attribute_at(program.screen, 26, 6), 0x4E);
  EXPECT_EQ(testing::attribute_at(program.screen, 29, 3), 0x1E);

  console.after(10).key('x');
  EXPECT_TRUE(run());
  EXPECT_FALSE(program.play_file.is_open());
  EXPECT_EQ(console.pending_inputs(), 0u);
}

TEST_F(PuzzleSelectionTest, TheFileInformationBoxNamesTheAuthorAndTheCount) {
  write_play_file("quotes.OLP", "Ada Lovelace", {"One", "Two", "Three"});
  console.after(10).key(screen::kEnter);
  EXPECT_FALSE(run());
  EXPECT_TRUE(testing::screen_matches_golden(program.screen, "selection_file_information.txt"));
  EXPECT_EQ(testing::attribute_at(program.screen, 34, 11), 0x70);
  EXPECT_EQ(testing::attribute_at(program.screen, 18, 8), 0x70);
  EXPECT_EQ(program.author_name, "Ada Lovelace");
  EXPECT_TRUE(program.play_file.is_open());
}

TEST_F(PuzzleSelectionTest, LeavingTheFileListOpensNothing) {
  write_play_file("quotes.OLP", "Ada Lovelace", {"One"});
  program.author_name = "Before";
  console.after(10).key(screen::kEsc);
  EXPECT_TRUE(run());
  EXPECT_FALSE(program.play_file.is_open());
  EXPECT_EQ(program.author_name, "Before");
}

TEST_F(PuzzleSelectionTest, LeavingThePuzzleListClosesTheFile) {
  write_play_file("quotes.OLP", "Ada Lovelace", {"One", "Two"});
  console.after(10).key(screen::kEnter).after(10).key('x');
  console.after(100).key(screen::kEsc);
  EXPECT_TRUE(run());
  const ScreenCells& list = screen_at_input(2);
  EXPECT_EQ(row(list, 3).substr(31, 18), "Choose an Acrostic");
  EXPECT_EQ(row(list, 6).substr(15, 3), "One");
  EXPECT_EQ(row(list, 7).substr(15, 3), "Two");
  EXPECT_EQ(row(list, 5).substr(36, 8), "Olvarine");
  EXPECT_EQ(row(list, 25).find("Brindlewick"), std::string::npos);  // no status line this time
  EXPECT_FALSE(program.play_file.is_open());
}

TEST_F(PuzzleSelectionTest, KeysTypedAheadOfThePuzzleListAreDropped) {
  write_play_file("quotes.OLP", "Ada Lovelace", {"One", "Two"});
  // The Esc is already waiting when the list comes up, so the flush takes it.
  console.after(10).key(screen::kEnter).after(10).key('x').key(screen::kEsc);
  EXPECT_FALSE(run());
  EXPECT_EQ(console.pending_inputs(), 0u);
  EXPECT_EQ(row(console.cells(), 6).substr(15, 3), "One");
}

TEST_F(PuzzleSelectionTest, AFileWithoutPuzzlesShowsCountZeroAndOffersNoList) {
  write_play_file("empty.OLP", "Ada Lovelace", {});
  console.after(10).key(screen::kEnter).after(10).key('x');
  console.after(100).key(screen::kEnter);
  EXPECT_TRUE(run());
  EXPECT_EQ(row(screen_at_input(1), 13).substr(25, 27), "and contains 0 Acrostic(s).");
  const ScreenCells& message = screen_at_input(2);
  EXPECT_TRUE(screen_shows(message, kNoPuzzlesMessage));
  EXPECT_FALSE(screen_shows(message, "Use ENTER key"));
  EXPECT_FALSE(program.play_file.is_open());
  EXPECT_EQ(console.pending_inputs(), 0u);
}

TEST_F(PuzzleSelectionTest, ThePuzzleListIsReadAfreshAfterAPuzzleIsPlayed) {
  write_play_file("quotes.OLP", "Ada Lovelace", {"First clue", "Second clue"});
  console.after(10).key(screen::kEnter).after(10).key('x');
  console.after(100).extended(screen::scan::kDown).after(10).key(screen::kEnter);
  console.after(10).key(screen::kEsc);  // leaves the puzzle
  // While the puzzle is played, its description in the file changes.
  console.run_after_input(5, [] {
    write_play_file("quotes.OLP", "Ada Lovelace", {"First clue", "Second clue, rewritten"});
  });
  EXPECT_FALSE(run());
  EXPECT_TRUE(screen_shows(screen_at_input(4), "Second clue"));  // the board of puzzle 2
  EXPECT_FALSE(screen_shows(screen_at_input(4), "Use ENTER key"));
  EXPECT_EQ(row(console.cells(), 7).substr(15, 22), "Second clue, rewritten");
  EXPECT_EQ(row(console.cells(), 6).substr(15, 10), "First clue");
  EXPECT_TRUE(program.play_file.is_open());
}

TEST_F(PuzzleSelectionTest, AFileOfMoreThan200PuzzlesOffersTheFirst200) {
  std::vector<std::string> descriptions;
  for (int n = 1; n <= 205; ++n) descriptions.push_back("Puzzle " + std::to_string(n));
  write_play_file("many.OLP", "Ada Lovelace", descriptions);
  console.after(10).key(screen::kEnter).after(10).key('x');
  console.after(100).extended(screen::scan::kEnd).after(10).extended(screen::scan::kDown);
  EXPECT_FALSE(run());
  EXPECT_EQ(row(console.cells(), 16).substr(15, 11), "Puzzle 200 ");
  EXPECT_EQ(row(console.cells(), 6).substr(15, 11), "Puzzle 190 ");
}

TEST_F(PuzzleSelectionTest, AFileTooShortForItsHeaderIsRefused) {
  std::ofstream("short.OLP", std::ios::binary) << "not a play file";
  console.after(10).key(screen::kEnter);
  EXPECT_FALSE(run());
  EXPECT_TRUE(screen_shows(console.cells(), kUnreadableFileMessage));
  EXPECT_FALSE(program.play_file.is_open());
}

TEST_F(PuzzleSelectionTest, PlayFilesAreFoundWhateverTheCaseOfTheirNames) {
  for (const char* stored : {"quotes.olp", "QUOTES.OLP", "Quotes.Olp", "my.quotes.OLP"}) {
    SCOPED_TRACE(stored);
    testing::TemporaryDirectory other;
    testing::CurrentDirectory here{other.path()};
    HookedConsole fresh_console;
    program::Program fresh_program{fresh_console, {}};
    write_play_file(stored, "Ada Lovelace", {"One", "Two"});
    fresh_console.after(10).key(screen::kEnter);
    EXPECT_THROW(choose_and_play_puzzles(fresh_program), platform::ScriptExhausted);
    std::string base = std::string(stored).substr(0, std::string(stored).find('.'));
    EXPECT_EQ(row(fresh_console.screens_at_input().at(0), 6).substr(35, 10),
              (base + "          ").substr(0, 10));
    EXPECT_TRUE(fresh_program.play_file.is_open());
    EXPECT_EQ(fresh_program.author_name, "Ada Lovelace");
    EXPECT_TRUE(screen_shows(fresh_console.cells(), "and contains 2 Acrostic(s)."));
  }
}

}  // namespace
}  // namespace olvarine::play
