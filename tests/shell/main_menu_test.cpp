#include "shell/main_menu.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/scripted_console.h"
#include "program/backdrop.h"
#include "program/version.h"
#include "screen/key_codes.h"
#include "shell/recording_console.h"
#include "support/inputs.h"
#include "support/screen_text.h"

namespace olvarine::shell {

using program::Program;
namespace {

using testing::Script;

class MainMenuTest : public ::testing::Test {
 protected:
  // The menu shown when input number `index` was taken.
  const platform::ScreenCells& screen_at(std::size_t index) const {
    return console.screens_at_input().at(index);
  }
  int marked_row(std::size_t index) const {
    int marked = 0;
    for (int row = 14; row <= 18; ++row) {
      if (cell_of(screen_at(index), 30, row).character == 16) marked = row;
    }
    return marked;
  }

  platform::ScriptedConsole console;
  Program program{console, {}};
};

TEST_F(MainMenuTest, TheRecordHoldsTheMainMenu) {
  screen::MenuRecord menu = main_menu_record(program.screen);
  EXPECT_EQ(menu.title_line_1, "O L V A R I N E");
  EXPECT_EQ(menu.title_line_2, "Version " + std::string(program::kVersion));
  EXPECT_EQ(menu.item_count, 5);
  EXPECT_EQ(menu.item_texts[4], "Quit");
  EXPECT_EQ(menu.item_texts[5], "");
  EXPECT_FALSE(menu.esc_allowed);
  EXPECT_FALSE(menu.exit_hook);
  // The colours are the same on a monochrome display.
  program.screen.colour_display = false;
  screen::MenuRecord mono = main_menu_record(program.screen);
  EXPECT_EQ(mono.normal.background, screen::kCyan);
  EXPECT_EQ(mono.highlight.background, screen::kRed);
  EXPECT_EQ(mono.frame_foreground, screen::kBlue);
}

TEST_F(MainMenuTest, TheMenuStandsOnTheBackdrop) {
  EXPECT_THROW(run_main_menu(program), platform::ScriptExhausted);
  EXPECT_TRUE(testing::screen_matches_golden(console.cells(), "main_menu.txt"));
  EXPECT_FALSE(platform::cursor_visible(console.cursor()));
}

TEST_F(MainMenuTest, EscMovesToQuitAndEnterThenQuits) {
  Script().esc().enter().play(console);
  run_main_menu(program);
  EXPECT_TRUE(testing::screen_matches_golden(screen_at(1), "main_menu_quit.txt"));
  EXPECT_EQ(console.pending_inputs(), 0u);
}

TEST_F(MainMenuTest, TheRightButtonAlsoMovesToQuitAndTheLeftButtonQuits) {
  program.screen.pointer_known = true;
  Script()
      .mouse(platform::MouseAction::kRightDown)
      .after(0)
      .mouse(platform::MouseAction::kRightUp)
      .after(300)
      .mouse(platform::MouseAction::kLeftDown)
      .play(console);
  run_main_menu(program);
  EXPECT_EQ(marked_row(console.screens_at_input().size() - 1), 18);  // when the left button came
}

TEST_F(MainMenuTest, TheMenuReopensOnTheItemLastChosen) {
  testing::TemporaryDirectory folder;  // no source file: an empty file name leaves Create
  testing::CurrentDirectory inside(folder.path());
  Script().type("34").play(console);  // Instructions, and back from its menu
  Script().down().enter().play(console);
  Script().type("x").play(console);  // leaves Other Programs
  Script().type("2").play(console);
  Script().enter().play(console);  // the empty file name
  Script().esc().enter().play(console);
  run_main_menu(program);
  EXPECT_EQ(marked_row(0), 14);
  EXPECT_EQ(marked_row(2), 16);  // back from Instructions
  EXPECT_EQ(marked_row(5), 17);  // back from Other Programs, chosen with Enter
  EXPECT_EQ(cell_of(screen_at(6), 22, 11).character, ' ');  // Create asks for a file name
  EXPECT_EQ(cell_of(screen_at(6), 23, 11).character, 'E');
  EXPECT_EQ(marked_row(7), 15);  // back from Create
  // Each return redraws the backdrop under the menu.
  EXPECT_EQ(cell_of(screen_at(7), 1, 25).character, ' ');
  EXPECT_EQ(cell_of(screen_at(7), 35, 25).character, 'B');
}

TEST_F(MainMenuTest, KeysTypedBeforeTheMenuIsShownAreDropped) {
  Script().after(0).type("5").play(console);  // would choose Quit at once
  Script().esc().enter().play(console);
  run_main_menu(program);
  EXPECT_EQ(console.input_times(), (std::vector<platform::Millis>{0, 10, 20}));
  EXPECT_EQ(console.screens_at_input().size(), 3u);
  EXPECT_EQ(marked_row(2), 18);  // Enter came after Esc moved to Quit
}

TEST_F(MainMenuTest, PlayWithoutPlayFilesSaysSoAndComesBackToTheMenu) {
  testing::TemporaryDirectory folder;
  testing::CurrentDirectory inside(folder.path());
  Script().type("1").play(console);  // Play
  Script().enter().play(console);    // closes the message box
  Script().esc().enter().play(console);
  run_main_menu(program);
  EXPECT_NE(testing::screen_lines(screen_at(1))[5].find("No Olvarine Files were found."),
            std::string::npos);
  EXPECT_EQ(marked_row(2), 14);  // back on Play
}

TEST_F(MainMenuTest, StatusLineIsTheMakersNameCentred) {
  screen::Screen& screen = program.screen;
  program::draw_status_line(screen);
  EXPECT_EQ(screen.row_text(25), std::string(34, ' ') + "Brindlewick" + std::string(35, ' '));
  EXPECT_EQ(screen.cell_at(80, 25)->attribute, 0x07);
}

}  // namespace
}  // namespace olvarine::shell
