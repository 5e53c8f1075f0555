/*
 * Runs choose_and_play_puzzles against play files written to a temporary directory, with keys and
 * mouse input fed from a script. Control goes from the file list to the file information box, the
 * puzzle list and the board, and Esc leads back out. Each test queues its input before the run,
 * then checks the screens recorded as inputs were taken, the final screen, whether the play file
 * is still open and, in one case, the bytes on disk. A run that uses up its script stops at the
 * wait it had reached, which lets a test inspect a screen that is still open.
 */
#include "play/puzzle_selection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>

#include "files/play_file.h"
#include "files/play_record.h"
#include "files/puzzle_fixtures.h"
#include "files/record_conversion.h"
#include "platform/scripted_console.h"
#include "program/program.h"
#include "screen/key_codes.h"
#include "support/inputs.h"
#include "support/screen_text.h"

namespace olvarine::play {
namespace {

using olvarine::testing::Script;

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
    // The base class has counted this input by now, so a count of 5 fires after the fifth input is
    // taken but before the program sees it. The exchange empties hook_ before the call, so the
    // step cannot run a second time.
    if (input && hook_ && input_times().size() == hook_count_) std::exchange(hook_, nullptr)();
    return input;
  }

 private:
  std::size_t hook_count_ = 0;
  std::function<void()> hook_;
};

// A playable puzzle with the given description.
files::PlayRecord puzzle(int number, const std::string& description) {
  files::PlayRecord record = files::play_record_of(olvarine::testing::sample_source_record(number));
  record.description = description;
  return record;
}

// Record 0 is the header, whose description holds the author. The puzzles follow with numbers from
// 1, so puzzle n sits at record index n. An empty list of descriptions gives a file with the
// header alone.
void write_play_file(const std::string& name, const std::string& author,
                     const std::vector<std::string>& descriptions) {
  files::PlayRecord header;
  header.description = author;
  std::vector<files::PlayRecord> records = {header};
  int number = 1;
  for (const std::string& description : descriptions)
    records.push_back(puzzle(number++, description));
  olvarine::testing::write_file_bytes(name, olvarine::testing::play_file_bytes(records));
}

// Screen rows count from 1, but positions in the returned string count from 0: substr(15, 3) reads
// screen columns 16 to 18.
std::string row(const ScreenCells& cells, int y) {
  std::string text;
  for (int x = 0; x < 80; ++x) text += static_cast<char>(cells[(y - 1) * 80 + x].character);
  return text;
}

// Searches one row at a time, so text that wraps onto the next row is not found.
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
    // Only the end of the script is caught; another exception fails the test. After a false
    // result, program keeps the screen and the open file of the moment it waited for a key.
    try {
      choose_and_play_puzzles(program);
      return true;
    } catch (const platform::ScriptExhausted&) {
      return false;
    }
  }
  // Counts from 0 and gives the screen as it stood when that input was taken, before the program
  // acted on it. With Enter, x, Esc, index 1 is what x answered. An index past the last input
  // throws.
  const ScreenCells& screen_at_input(std::size_t n) { return console.screens_at_input().at(n); }

  // The order of these members matters: current needs the path of directory, and program needs
  // console. Destruction runs in reverse, so program goes before the console it uses.
  olvarine::testing::TemporaryDirectory directory;
  olvarine::testing::CurrentDirectory current{directory.path()};
  HookedConsole console;
  program::Program program{console, {}};
};

TEST_F(PuzzleSelectionTest, NoPlayFileShowsTheMessageAndReturns) {
  std::filesystem::create_directory("folder.OLP");  // a directory holds no puzzles
  // With no input queued, false shows that the message waits for a key instead of returning at
  // once.
  EXPECT_FALSE(run());
  EXPECT_TRUE(olvarine::testing::screen_matches_golden(program.screen, "selection_no_files.txt"));
  EXPECT_EQ(olvarine::testing::attribute_at(program.screen, 26, 6), 0x4E);
  EXPECT_EQ(olvarine::testing::attribute_at(program.screen, 29, 3), 0x1E);

  Script().type("x").play(console);
  EXPECT_TRUE(run());
  EXPECT_FALSE(program.play_file.is_open());
  EXPECT_EQ(console.pending_inputs(), 0u);
}

TEST_F(PuzzleSelectionTest, TheFileInformationBoxNamesTheAuthorAndTheCount) {
  write_play_file("quotes.OLP", "Ada Lovelace", {"One", "Two", "Three"});
  Script().enter().play(console);
  EXPECT_FALSE(run());
  EXPECT_TRUE(
      olvarine::testing::screen_matches_golden(program.screen, "selection_file_information.txt"));
  EXPECT_EQ(olvarine::testing::attribute_at(program.screen, 34, 11), 0x70);
  EXPECT_EQ(olvarine::testing::attribute_at(program.screen, 18, 8), 0x70);
  EXPECT_TRUE(program.play_file.is_open());
  // The puzzles of the file are played under the author's name the file holds.
  program.play_file.close();
  // Enter picks the file, x closes the information box and the second Enter picks the first
  // puzzle, whose board names the author in its top row.
  Script().enter().type("x").enter().play(console);
  EXPECT_FALSE(run());
  EXPECT_NE(row(console.cells(), 1).find(" This ACROSTIC was created by Ada Lovelace "),
            std::string::npos);
}

TEST_F(PuzzleSelectionTest, LeavingTheFileListOpensNothing) {
  write_play_file("quotes.OLP", "Ada Lovelace", {"One"});
  Script().esc().play(console);
  EXPECT_TRUE(run());
  EXPECT_FALSE(program.play_file.is_open());
  EXPECT_FALSE(screen_shows(console.cells(), "Ada Lovelace"));
}

TEST_F(PuzzleSelectionTest, LeavingThePuzzleListClosesTheFile) {
  write_play_file("quotes.OLP", "Ada Lovelace", {"One", "Two"});
  // The delay of 100 makes Esc arrive after the puzzle list has flushed the keyboard; without it
  // the list would drop the key and the run would not return.
  Script().enter().type("x").after(100).esc().play(console);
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
  Script().enter().type("x").after(0).esc().play(console);
  // False is the proof here: had the Esc survived the flush, it would have left the list and the
  // run would have returned.
  EXPECT_FALSE(run());
  EXPECT_EQ(console.pending_inputs(), 0u);
  EXPECT_EQ(row(console.cells(), 6).substr(15, 3), "One");
}

TEST_F(PuzzleSelectionTest, AHeaderOnlyFileShowsCountZeroThenAnEmptyListLeftWithEsc) {
  write_play_file("empty.OLP", "Ada Lovelace", {});
  Script().enter().type("x").after(100).esc().play(console);
  EXPECT_TRUE(run());
  // The count leaves out the header record, so a file of one record contains 0 puzzles.
  EXPECT_EQ(row(screen_at_input(1), 13).substr(25, 27), "and contains 0 Acrostic(s).");
  EXPECT_TRUE(olvarine::testing::screen_matches_golden(screen_at_input(2),
                                                       "selection_empty_puzzle_list.txt"));
  EXPECT_FALSE(program.play_file.is_open());
  EXPECT_EQ(console.pending_inputs(), 0u);
}

TEST_F(PuzzleSelectionTest, EnterOnTheEmptyListReadsNothingAndKeepsTheList) {
  write_play_file("empty.OLP", "Ada Lovelace", {});
  Script()
      .enter()
      .type("x")
      .after(100)
      .enter()
      .press(platform::MouseButton::kLeft)
      .release(platform::MouseButton::kLeft)
      .after(300)
      .esc()
      .play(console);
  EXPECT_TRUE(run());
  // Each confirmation showed the empty list again, and Esc left it.
  ASSERT_EQ(console.screens_at_input().size(), 6u);
  // Index 3 is the screen when the mouse press was taken, after Enter had been handled; index 5 is
  // the screen when Esc was taken, after the click.
  for (std::size_t n : {3u, 5u}) {
    EXPECT_TRUE(olvarine::testing::screen_matches_golden(screen_at_input(n),
                                                         "selection_empty_puzzle_list.txt"));
  }
  EXPECT_FALSE(program.play_file.is_open());
}

TEST_F(PuzzleSelectionTest, ThePuzzleListIsReadAfreshAfterAPuzzleIsPlayed) {
  write_play_file("quotes.OLP", "Ada Lovelace", {"First clue", "Second clue"});
  Script().enter().type("x").after(100).down().enter().play(console);
  Script().esc().play(console);  // leaves the puzzle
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
  // Two keys are needed before the list: x closes the information box and y the message about
  // unlisted puzzles. Down after End checks that the cursor cannot move past puzzle 200.
  Script().enter().type("xy").after(100).end().down().play(console);
  // On puzzle 200: the letter under the cursor up into the quotation, then F9.
  Script().enter().type(" ").up().type(" ").f(9).esc().esc().play(console);
  EXPECT_TRUE(run());
  // The box counts every puzzle the file holds; a message of ours tells of those not listed.
  EXPECT_EQ(row(screen_at_input(1), 13).substr(25, 29), "and contains 205 Acrostic(s).");
  EXPECT_TRUE(screen_shows(screen_at_input(2), unlisted_puzzles_message(205)));
  EXPECT_EQ(unlisted_puzzles_message(205),
            " Only the first 200 of the 205 Acrostics in this file can be listed. ");
  // Index 5 is the Enter that picks the puzzle. Rows 6 to 16 hold eleven entries, 190 to 200, and
  // the space after each number keeps a longer number from matching.
  const ScreenCells& list_end = screen_at_input(5);
  EXPECT_EQ(row(list_end, 16).substr(15, 11), "Puzzle 200 ");
  EXPECT_EQ(row(list_end, 6).substr(15, 11), "Puzzle 190 ");
  // Puzzle 200, the last one listed, is loaded and its position saved like any other.
  EXPECT_TRUE(screen_shows(screen_at_input(6), "Puzzle 200"));
  EXPECT_FALSE(program.play_file.is_open());
  const files::PlayRecord stored = puzzle(200, "Puzzle 200");
  const int quotation_row = stored.row_count;  // Up from the first letter row
  std::vector<std::uint8_t> bytes = olvarine::testing::file_bytes("many.OLP");
  // 205 puzzles and the header make 206 records, so saving replaced a record in place and neither
  // added nor cut any. Puzzle 200 starts at 200 times the record size because the header takes
  // index 0.
  ASSERT_EQ(bytes.size(), 206 * files::kPlayRecordSize);
  files::PlayRecord saved =
      files::decode_play_record(std::span<const std::uint8_t, files::kPlayRecordSize>(
          bytes.data() + 200 * files::kPlayRecordSize, files::kPlayRecordSize));
  // The letter has moved: the quotation cell holds what the letter cell (1, 5) held in the
  // untouched puzzle, and that letter cell is now blank.
  EXPECT_EQ(saved.cell(1, quotation_row).shown_letter, stored.cell(1, 5).shown_letter);
  EXPECT_EQ(saved.cell(1, 5).shown_letter, ' ');
}

TEST_F(PuzzleSelectionTest, AFileTooShortForItsHeaderIsRefused) {
  std::ofstream("short.OLP", std::ios::binary) << "not a play file";
  // The file is still listed, since Enter can pick it; the refusal comes on opening. The run then
  // stops with the message on screen and no file left open.
  Script().enter().play(console);
  EXPECT_FALSE(run());
  EXPECT_TRUE(screen_shows(console.cells(), kUnreadableFileMessage));
  EXPECT_FALSE(program.play_file.is_open());
}

TEST_F(PuzzleSelectionTest, PlayFilesAreFoundWhateverTheCaseOfTheirNames) {
  for (const char* stored : {"quotes.olp", "QUOTES.OLP", "Quotes.Olp", "my.quotes.OLP"}) {
    SCOPED_TRACE(stored);
    // Each name gets its own directory, so the list holds a single file and Enter must pick it.
    // The fresh console starts its recorded screens at index 0 again.
    olvarine::testing::TemporaryDirectory other;
    olvarine::testing::CurrentDirectory here{other.path()};
    HookedConsole fresh_console;
    program::Program fresh_program{fresh_console, {}};
    write_play_file(stored, "Ada Lovelace", {"One", "Two"});
    Script().enter().play(fresh_console);
    // run() works on the fixture's program, so the end of the script is expected here directly.
    EXPECT_THROW(choose_and_play_puzzles(fresh_program), platform::ScriptExhausted);
    // The list shows the name up to its first dot in the stored case, padded to ten characters:
    // "my.quotes.OLP" appears as "my" and eight spaces, yet choosing it must still open the right
    // file.
    std::string base = std::string(stored).substr(0, std::string(stored).find('.'));
    EXPECT_EQ(row(fresh_console.screens_at_input().at(0), 6).substr(35, 10),
              (base + "          ").substr(0, 10));
    EXPECT_TRUE(fresh_program.play_file.is_open());
    EXPECT_TRUE(screen_shows(fresh_console.cells(), "Ada Lovelace"));
    EXPECT_TRUE(screen_shows(fresh_console.cells(), "and contains 2 Acrostic(s)."));
  }
}

}  // namespace
}  // namespace olvarine::play
