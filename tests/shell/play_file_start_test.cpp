// The program started on a play file named on the command line, in a folder other than the current
// one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/play_file.h"
#include "files/puzzle_fixtures.h"
#include "files/record_conversion.h"
#include "platform/scripted_console.h"
#include "screen/key_codes.h"
#include "shell/recording_console.h"
#include "shell/start_up.h"
#include "support/inputs.h"
#include "support/screen_text.h"

namespace olvarine::shell {

using program::Program;
namespace {

using testing::Script;

// Writes a play file whose first record is a header with the author as its description, followed
// by one puzzle for each entry of descriptions. The name is taken relative to the current folder.
void write_play_file(const std::string& name, const std::string& author,
                     const std::vector<std::string>& descriptions) {
  files::PlayRecord header;
  header.description = author;
  std::vector<files::PlayRecord> records = {header};
  // n counts from 1 for the sample records, while descriptions counts from 0. The sample's own
  // description is replaced, so that a test can tell the puzzles apart on the screen.
  for (std::size_t n = 1; n <= descriptions.size(); ++n) {
    files::PlayRecord record =
        files::play_record_of(testing::sample_source_record(static_cast<int>(n)));
    record.description = descriptions[n - 1];
    records.push_back(record);
  }
  testing::write_file_bytes(name, testing::play_file_bytes(records));
}

// Looks at one screen row at a time, so a text that runs on into the next row is not found.
bool shows(const platform::ScreenCells& cells, std::string_view text) {
  for (const std::string& line : platform::screen_lines(cells)) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

// Looks for one frame with t and m side by side at columns 77 and 78 of row 16, and takes that as
// the sign of the banner. It has to search the recorded frames: screens_at_input has only the
// moments when an input was taken, and the title screens take none in these tests.
bool banner_was_played(const RecordingConsole& console) {
  for (const RecordingConsole::Frame& frame : console.frames) {
    if (cell_of(frame.cells, 77, 16).character == 't' &&
        cell_of(frame.cells, 78, 16).character == 'm') {
      return true;
    }
  }
  return false;
}

class PlayFileStartTest : public ::testing::Test {
 protected:
  // The body runs after the members are set up, so these relative names already fall inside the
  // temporary folder.
  PlayFileStartTest() {
    std::filesystem::create_directory("shared");
    write_play_file("shared/Quotes.OLP", "Ada Lovelace", {"One", "Two", "Three"});
    write_play_file("shared/Other.OLP", "Someone Else", {"Elsewhere"});
    write_play_file("Mine.OLP", "Me", {"At home"});  // in the folder the program starts in
  }

  // Has to come before current, which is initialised from its path.
  testing::TemporaryDirectory directory;
  testing::CurrentDirectory current{directory.path()};
};

TEST_F(PlayFileStartTest, TheFileIsOfferedAfterTheTitleScreensThenTheMenuPlaysItsFolder) {
  for (bool banner : {false, true}) {
    SCOPED_TRACE(banner ? "with the banner" : "with /nl");
    // Each run leaves the program in the shared folder, as checked at the end of the loop. Without
    // going back here, the second pass would look for shared/Quotes.OLP from inside shared.
    testing::CurrentDirectory start(directory.path());
    RecordingConsole console;
    std::vector<std::string> arguments = {"shared/Quotes.OLP"};
    if (!banner) arguments.insert(arguments.begin(), "/nl");
    Program program(console, arguments);
    // Times are virtual milliseconds. The key comes late enough for the title screens to run out
    // by themselves even with the banner, so it reaches the information box.
    Script().at(40000).type(" ").play(console);  // past the file's information box
    Script().esc().play(console);                // leave its puzzle list
    Script().type("1").play(console);            // Play, from the main menu
    Script().esc().play(console);                // leave the file list
    Script().esc().enter().play(console);        // Quit
    EXPECT_EQ(run_program(program, "shared/Quotes.OLP"), 0);

    EXPECT_EQ(banner_was_played(console), banner);
    EXPECT_TRUE(
        testing::screen_matches_golden(console.frames.front().cells, "maker_screen_start.txt"));
    const std::vector<platform::ScreenCells>& screens = console.screens_at_input();
    // One screen for each scripted input: the space, Esc, 1, Esc, Esc and Enter. They show in turn
    // the information box, the puzzle list, the main menu, the file list, and the menu twice more.
    ASSERT_EQ(screens.size(), 6u);  // the waits of the title screens ran out, taking no key
    EXPECT_TRUE(testing::screen_matches_golden(screens[0], "selection_file_information.txt"));
    EXPECT_TRUE(shows(screens[1], "Choose an Acrostic"));
    for (const char* description : {"One", "Two", "Three"})
      EXPECT_TRUE(shows(screens[1], description)) << description;
    EXPECT_TRUE(testing::screen_matches_golden(screens[2], "main_menu.txt"));
    // Play lists the file's folder, which is now the current one.
    EXPECT_TRUE(shows(screens[3], "Choose an Olvarine file"));
    EXPECT_TRUE(shows(screens[3], "Quotes"));
    EXPECT_TRUE(shows(screens[3], "Other"));
    // Mine.OLP lies in the folder the program was started in, so listing it would mean that the
    // folder had not changed.
    EXPECT_FALSE(shows(screens[3], "Mine"));
    // The current path can come back with symbolic links resolved, so the expected one is resolved
    // as well; a temporary folder may be reached through a link.
    EXPECT_EQ(std::filesystem::current_path(),
              std::filesystem::canonical(directory.path() + "/shared"));
    EXPECT_FALSE(program.play_file.is_open());
    EXPECT_EQ(console.pending_inputs(), 0u);
  }
}

TEST_F(PlayFileStartTest, APuzzleOfTheFileIsPlayedAndItsListComesBack) {
  RecordingConsole console;
  Program program(console, {"/nl", "shared/Quotes.OLP"});
  // Half the wait of the other test is enough, since /nl leaves the banner out.
  Script().at(20000).type(" ").play(console);
  Script().down().enter().play(console);  // "Two"
  Script().esc().play(console);           // leave the puzzle
  Script().esc().play(console);           // and the list
  Script().esc().enter().play(console);
  EXPECT_EQ(run_program(program, "shared/Quotes.OLP"), 0);

  const std::vector<platform::ScreenCells>& screens = console.screens_at_input();
  // Seven inputs again give seven screens. Screen 3 is the puzzle when Esc leaves it, with the
  // author from the header record. Screen 4 is the list it returns to, and screen 5 the main menu.
  ASSERT_EQ(screens.size(), 7u);
  EXPECT_TRUE(shows(screens[3], "This ACROSTIC was created by Ada Lovelace"));
  EXPECT_TRUE(shows(screens[3], "Two"));
  EXPECT_TRUE(shows(screens[4], "Choose an Acrostic"));
  EXPECT_TRUE(shows(screens[5], "Play Olvarine"));
}

}  // namespace
}  // namespace olvarine::shell
