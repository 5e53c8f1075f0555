#include "shell/start_up.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/key_codes.h"
#include "shell/recording_console.h"
#include "support/inputs.h"
#include "support/screen_text.h"

namespace olvarine::shell {

using program::Program;
namespace {

using testing::Script;

bool shows_trademark(const platform::ScreenCells& cells) {
  return cell_of(cells, 77, 16).character == 't' && cell_of(cells, 78, 16).character == 'm';
}

bool banner_played(const RecordingConsole& console) {
  for (const RecordingConsole::Frame& frame : console.frames) {
    if (shows_trademark(frame.cells)) return true;
  }
  return false;
}

// The first frame that shows the main menu (its title on row 11).
const RecordingConsole::Frame* first_menu_frame(const RecordingConsole& console) {
  for (const RecordingConsole::Frame& frame : console.frames) {
    if (cell_of(frame.cells, 32, 11).character == 'O' &&
        cell_of(frame.cells, 34, 12).character == 'V') {
      return &frame;
    }
  }
  return nullptr;
}

// Quits through the menu at the given time: Esc moves to Quit, Enter takes it.
void quit_at(RecordingConsole& console, platform::Millis time) {
  Script().at(time).esc().enter().play(console);
}

TEST(RunProgram, WithSlashNlTheMakerScreenLeadsStraightToTheMenu) {
  RecordingConsole console;
  Program program(console, {"/nl"});
  quit_at(console, 20000);
  EXPECT_EQ(run_program(program), 0);

  ASSERT_FALSE(console.frames.empty());
  EXPECT_EQ(console.frames.front().time, 0);
  EXPECT_TRUE(
      testing::screen_matches_golden(console.frames.front().cells, "maker_screen_start.txt"));
  EXPECT_FALSE(platform::cursor_visible(console.frames.front().cursor));
  EXPECT_FALSE(banner_played(console));
  const RecordingConsole::Frame* menu = first_menu_frame(console);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->time, 9900);  // the maker screen's wait ran out
  EXPECT_TRUE(testing::screen_matches_golden(menu->cells, "main_menu.txt"));
  EXPECT_TRUE(
      testing::screen_matches_golden(console.screens_at_input().at(1), "main_menu_quit.txt"));

  // The closing screen waits 30 s, then the screen is cleared with the cursor shown.
  ASSERT_GE(console.frames.size(), 2u);
  const RecordingConsole::Frame& closing = console.frames[console.frames.size() - 2];
  EXPECT_EQ(closing.time, 20010);
  EXPECT_TRUE(testing::screen_matches_golden(closing.cells, "maker_screen_end.txt"));
  EXPECT_FALSE(platform::cursor_visible(closing.cursor));
  EXPECT_EQ(console.now(), 20010 + 29900);
  for (const platform::Cell& cell : console.cells()) {
    EXPECT_EQ(cell, (platform::Cell{' ', 0x07}));
  }
  EXPECT_EQ(console.cursor().start_line, 6);
  EXPECT_EQ(console.cursor().end_line, 7);
  EXPECT_EQ(console.cursor().column, 1);
  EXPECT_EQ(console.cursor().row, 1);
  EXPECT_EQ(program.screen.horizontal_sensitivity, 2);  // the menu's, never set back
}

TEST(RunProgram, OnlyExactlySlashNlSkipsTheBanner) {
  struct Case {
    std::vector<std::string> arguments;
    bool banner;
  };
  const std::vector<Case> cases = {
      {{}, true},           {{"/nl"}, false}, {{"/nl", "x"}, false}, {{"/NL"}, true},
      {{"/Nl"}, true},      {{"/nlx"}, true}, {{"/nl x"}, true},     {{"nl"}, true},
      {{"x", "/nl"}, true}, {{""}, true},
  };
  for (const Case& c : cases) {
    RecordingConsole console;
    Program program(console, c.arguments);
    quit_at(console, 60000);
    std::string name = c.arguments.empty() ? "(none)" : "\"" + c.arguments[0] + "\"";
    EXPECT_EQ(run_program(program), 0) << name;
    EXPECT_EQ(banner_played(console), c.banner) << name;
  }
}

TEST(RunProgram, AKeyCutsEachWaitShortAndIsConsumed) {
  RecordingConsole console;
  Program program(console, {});
  Script().at(1000).type("x").play(console);  // ends the maker screen's wait
  // Ends the wait after the banner; it must not choose Quit.
  Script().at(14000).type("5").play(console);
  quit_at(console, 20000);
  Script().at(21000).type("y").play(console);  // ends the closing screen's wait
  EXPECT_EQ(run_program(program), 0);

  EXPECT_EQ(console.input_times(),
            (std::vector<platform::Millis>{1000, 14000, 20000, 20010, 21000}));
  EXPECT_EQ(console.pending_inputs(), 0u);
  // The banner starts at once; had the first key stayed, it would have ended the banner's wait
  // as soon as that began (at 13700).
  ASSERT_GE(console.frames.size(), 2u);
  EXPECT_EQ(console.frames[1].time, 1000);
  const RecordingConsole::Frame* menu = first_menu_frame(console);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->time, 14000);
  EXPECT_TRUE(testing::screen_matches_golden(menu->cells, "main_menu.txt"));
  EXPECT_EQ(console.now(), 21000);
}

TEST(RunProgram, TheBannerEndsInTheMenuWithTheCursorShownAfterIt) {
  RecordingConsole console;
  Program program(console, {});
  quit_at(console, 60000);
  EXPECT_EQ(run_program(program), 0);
  const RecordingConsole::Frame* menu = first_menu_frame(console);
  ASSERT_NE(menu, nullptr);
  // 9.9 s of maker screen, 12.7 s of animation, 2.9 s of title.
  EXPECT_EQ(menu->time, 9900 + 12700 + 2900);
  const RecordingConsole::Frame& before_menu = *(menu - 1);
  EXPECT_TRUE(testing::screen_matches_golden(before_menu.cells, "title_banner_end.txt"));
  EXPECT_FALSE(platform::cursor_visible(before_menu.cursor));
  EXPECT_FALSE(platform::cursor_visible(menu->cursor));  // the menu hides it while it runs
}

}  // namespace
}  // namespace olvarine::shell
