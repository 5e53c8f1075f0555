#include "shell/instructions.h"

#include <gtest/gtest.h>

#include "platform/scripted_console.h"
#include "screen/key_codes.h"
#include "shell/recording_console.h"
#include "support/inputs.h"
#include "support/screen_text.h"

namespace olvarine::shell {

using program::Program;
namespace {

using testing::Script;

class InstructionsTest : public ::testing::Test {
 protected:
  const platform::ScreenCells& screen_at(std::size_t index) const {
    return console.screens_at_input().at(index);
  }
  // The menu row that holds the highlight marker on the screen of input `index`, 0 for none.
  int marked_row(std::size_t index) const {
    int marked = 0;
    for (int row = 14; row <= 17; ++row) {
      if (cell_of(screen_at(index), 27, row).character == 16) marked = row;
    }
    return marked;
  }

  platform::ScriptedConsole console;
  Program program{console, {}};
};

TEST_F(InstructionsTest, TheMenuStandsOnTheBackdrop) {
  EXPECT_THROW(show_instructions(program), platform::ScriptExhausted);
  EXPECT_TRUE(testing::screen_matches_golden(console.cells(), "instructions_menu.txt"));
}

TEST_F(InstructionsTest, EachPageInItsWindowOverTheMenu) {
  struct Case {
    char item;
    const char* golden;
  };
  for (const Case& c :
       {Case{'1', "instructions_play_page.txt"}, Case{'2', "instructions_create_page.txt"},
        Case{'3', "instructions_sharing_page.txt"}}) {
    SCOPED_TRACE(c.golden);
    platform::ScriptedConsole page_console;
    Program run{page_console, {}};
    Script().key(static_cast<std::uint8_t>(c.item)).type(" 4").play(page_console);
    show_instructions(run);
    const platform::ScreenCells& page = page_console.screens_at_input().at(1);
    EXPECT_TRUE(testing::screen_matches_golden(page, c.golden));
    // Closing the page gives the menu back as it was, on the page's item.
    EXPECT_EQ(page_console.screens_at_input().at(2)[0], page_console.screens_at_input().at(0)[0]);
    EXPECT_EQ(cell_of(page_console.screens_at_input().at(2), 27, 13 + (c.item - '0')).character,
              16);
  }
}

TEST_F(InstructionsTest, APageLeftAloneClosesAfter599PausesAndTheMenuComesBackOnItsItem) {
  // The page opens at 10 ms: a key at 59909 ms still finds it, one at 59911 finds the menu.
  Script()
      .at(10)
      .type("2")
      .at(59909)
      .type("x")
      .at(59920)
      .type("3")
      .at(59920 + 59901)
      .type("4")
      .play(console);
  show_instructions(program);
  ASSERT_EQ(console.input_times().size(), 4u);
  EXPECT_EQ(marked_row(1), 0) << "the create page was still open";
  EXPECT_TRUE(testing::screen_matches_golden(screen_at(1), "instructions_create_page.txt"));
  EXPECT_EQ(marked_row(2), 15);  // the key closed it: the menu, on item 2
  EXPECT_EQ(marked_row(3), 16);  // the sharing page had closed by itself: the menu, on item 3
}

TEST_F(InstructionsTest, AMouseButtonClosesAPageAtOnce) {
  program.screen.pointer_known = true;
  Script()
      .at(10)
      .type("1")
      .at(20)
      .mouse(platform::MouseAction::kLeftDown)
      .at(30)
      .mouse(platform::MouseAction::kLeftUp)
      .at(40)
      .type("4")
      .play(console);
  show_instructions(program);
  ASSERT_EQ(console.input_times().size(), 4u);
  EXPECT_EQ(marked_row(3), 14);  // back on the menu 20 ms after the page opened
}

TEST_F(InstructionsTest, EscMovesToReturnToMainMenuAndStays) {
  program.screen.pointer_known = true;
  Script()
      .esc()
      .mouse(platform::MouseAction::kRightDown)
      .mouse(platform::MouseAction::kRightUp)
      .enter()
      .play(console);
  show_instructions(program);
  EXPECT_EQ(marked_row(1), 17);
  EXPECT_EQ(marked_row(2), 17);
  EXPECT_EQ(console.pending_inputs(), 0u);
}

TEST_F(InstructionsTest, ThePageWaitsWithTheCursorShownAndTheMenuWithItHidden) {
  RecordingConsole recording;
  Program run{recording, {}};
  Script().type("1 4").play(recording);
  show_instructions(run);
  int page_frames = 0;
  for (const RecordingConsole::Frame& frame : recording.frames) {
    bool page_open = cell_of(frame.cells, 6, 6).character == 0xC9;
    page_frames += page_open;
    EXPECT_EQ(platform::cursor_visible(frame.cursor), page_open) << "at " << frame.time << " ms";
  }
  EXPECT_GT(page_frames, 0);
}

}  // namespace
}  // namespace olvarine::shell
