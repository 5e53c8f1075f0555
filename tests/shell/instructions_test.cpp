#include "shell/instructions.h"

#include <gtest/gtest.h>

#include "platform/scripted_console.h"
#include "screen/key_codes.h"
#include "shell/recording_console.h"
#include "support/screen_text.h"

namespace olvarine::shell {
namespace {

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
  auto attribute = [&](int x, int y) { return console.attribute(x, y); };
  EXPECT_EQ(attribute(23, 10), 0x31);  // the frame, blue on cyan
  EXPECT_EQ(attribute(32, 11), 0x3F);  // the titles
  EXPECT_EQ(attribute(47, 11), 0x3F);  // the title's trailing blank
  EXPECT_EQ(attribute(27, 14), 0x41);  // the marker
  EXPECT_EQ(attribute(28, 14), 0x4F);  // the highlighted item, as wide as the longest
  EXPECT_EQ(attribute(51, 14), 0x4F);
  EXPECT_EQ(attribute(28, 15), 0x30);                                               // another item
  for (int row = 11; row <= 20; ++row) EXPECT_EQ(attribute(22, row), 0x00) << row;  // shadow
  for (int column = 23; column <= 55; ++column) EXPECT_EQ(attribute(column, 20), 0x00) << column;
  EXPECT_EQ(attribute(56, 20), 0x01);
  EXPECT_EQ(attribute(1, 25), 0x07);  // the status line
}

TEST_F(InstructionsTest, EachPageInItsWindowOverTheMenu) {
  struct Case {
    char item;
    const char* golden;
    int x1, y1, x2, y2;
  };
  for (const Case& c : {Case{'1', "instructions_play_page.txt", 6, 6, 74, 22},
                        Case{'2', "instructions_create_page.txt", 2, 2, 78, 25},
                        Case{'3', "instructions_sharing_page.txt", 2, 4, 78, 23}}) {
    SCOPED_TRACE(c.golden);
    platform::ScriptedConsole page_console;
    Program run{page_console, {}};
    page_console.after(10).key(static_cast<std::uint8_t>(c.item)).after(10).key(' ');
    page_console.after(10).key('4');
    show_instructions(run);
    const platform::ScreenCells& page = page_console.screens_at_input().at(1);
    EXPECT_TRUE(testing::screen_matches_golden(page, c.golden));
    // Yellow on blue inside the window and on its frame; the shadow dark grey on black.
    EXPECT_EQ(cell_of(page, c.x1, c.y1).attribute, 0x1E);
    EXPECT_EQ(cell_of(page, c.x2 - 1, c.y2 - 1).attribute, 0x1E);
    EXPECT_EQ(cell_of(page, c.x1 - 1, c.y2).attribute, 0x08);
    if (c.y2 < 25) {
      EXPECT_EQ(cell_of(page, c.x2 - 2, c.y2 + 1).attribute, 0x08);
    }
    // Closing the page gives the menu back as it was, on the page's item.
    EXPECT_EQ(page_console.screens_at_input().at(2)[0], page_console.screens_at_input().at(0)[0]);
    EXPECT_EQ(cell_of(page_console.screens_at_input().at(2), 27, 13 + (c.item - '0')).character,
              16);
  }
}

TEST_F(InstructionsTest, APageLeftAloneClosesAfter599PausesAndTheMenuComesBackOnItsItem) {
  // The page opens at 10 ms: a key at 59909 ms still finds it, one at 59911 finds the menu.
  console.at(10).key('2').at(59909).key('x');
  console.at(59920).key('3').at(59920 + 59901).key('4');
  show_instructions(program);
  ASSERT_EQ(console.input_times().size(), 4u);
  EXPECT_EQ(marked_row(1), 0) << "the create page was still open";
  EXPECT_TRUE(testing::screen_matches_golden(screen_at(1), "instructions_create_page.txt"));
  EXPECT_EQ(marked_row(2), 15);  // the key closed it: the menu, on item 2
  EXPECT_EQ(marked_row(3), 16);  // the sharing page had closed by itself: the menu, on item 3
}

TEST_F(InstructionsTest, AMouseButtonClosesAPageAtOnce) {
  program.screen.pointer_known = true;
  console.at(10).key('1');
  console.at(20).mouse(platform::MouseAction::kLeftDown, 40, 13);
  console.at(30).mouse(platform::MouseAction::kLeftUp, 40, 13);
  console.at(40).key('4');
  show_instructions(program);
  ASSERT_EQ(console.input_times().size(), 4u);
  EXPECT_EQ(marked_row(3), 14);  // back on the menu 20 ms after the page opened
}

TEST_F(InstructionsTest, EscMovesToReturnToMainMenuAndStays) {
  program.screen.pointer_known = true;
  console.after(10).key(screen::kEsc);
  console.after(10).mouse(platform::MouseAction::kRightDown, 40, 13);
  console.after(10).key(screen::kEnter);
  show_instructions(program);
  EXPECT_EQ(marked_row(1), 17);
  EXPECT_EQ(marked_row(2), 17);
  EXPECT_EQ(console.pending_inputs(), 0u);
}

TEST_F(InstructionsTest, ThePageWaitsWithTheCursorShownAndTheMenuWithItHidden) {
  RecordingConsole recording;
  Program run{recording, {}};
  recording.after(10).key('1').after(10).key(' ').after(10).key('4');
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
