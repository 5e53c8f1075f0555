#include "play/auto_mode.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/scripted_console.h"
#include "play/play_board_fixture.h"
#include "play/play_loop.h"
#include "program/program.h"
#include "screen/key_codes.h"
#include "support/inputs.h"

namespace olvarine::play {
namespace {

using olvarine::testing::Script;

using platform::ScreenCells;

constexpr std::uint8_t kHighlighted = 0x4E;

// Keeps every pause with the screen that was shown while it lasted.
class PauseRecordingConsole : public platform::ScriptedConsole {
 public:
  void sleep(platform::Millis duration) override {
    pauses.emplace_back(duration, cells());
    ScriptedConsole::sleep(duration);
  }
  std::vector<platform::Millis> durations() const {
    std::vector<platform::Millis> out;
    for (const auto& pause : pauses) out.push_back(pause.first);
    return out;
  }
  std::vector<std::pair<platform::Millis, ScreenCells>> pauses;
};

// Cells of the cat board: column c at screen column 34 + 2c, quotation row r at screen row 3 + 2r,
// letter row k at screen row 9 + 2k.
std::pair<int, int> board_place(int x, int y) {
  return {(x - 34) / 2, y <= 9 ? (y - 3) / 2 : (y - 9) / 2 + 4};
}

std::vector<std::pair<int, int>> highlighted_cells(const ScreenCells& cells) {
  std::vector<std::pair<int, int>> found;
  for (int y = 5; y <= 15; y += 2) {
    for (int x = 36; x <= 44; x += 2) {
      if (cells[(y - 1) * 80 + x - 1].attribute == kHighlighted) found.push_back(board_place(x, y));
    }
  }
  return found;
}

class AutoModeTest : public ::testing::Test {
 protected:
  AutoModeTest() {
    state.author_name = "Ann Example";
    state.record = testing::cat_board();
    state.puzzle_number = 1;
  }
  void run_auto_mode() { play::run_auto_mode(program, state.record, state.author_name); }
  PauseRecordingConsole console;
  program::Program program{console, {}};
  PlayState state;
};

TEST_F(AutoModeTest, FillsTheShortestWordsFirstEachGroupTopToBottom) {
  run_auto_mode();
  // Each word: 1000 ms for every letter shown, 500 ms, 200 ms for every letter placed, 500 ms.
  auto word = [](int length) {
    std::vector<platform::Millis> pauses(static_cast<std::size_t>(length), 1000);
    pauses.push_back(500);
    pauses.insert(pauses.end(), static_cast<std::size_t>(length), 200);
    pauses.push_back(500);
    return pauses;
  };
  std::vector<platform::Millis> expected;
  for (int length : {1, 1, 2, 2, 3, 3}) {
    std::vector<platform::Millis> pauses = word(length);
    expected.insert(expected.end(), pauses.begin(), pauses.end());
  }
  EXPECT_EQ(console.durations(), expected);

  // The order in which the quotation cells received their letters.
  std::vector<std::pair<int, int>> filled;
  ScreenCells before = console.pauses.front().second;
  for (const auto& [duration, cells] : console.pauses) {
    if (duration != 200) continue;
    for (int y = 5; y <= 9; y += 2) {
      for (int x = 36; x <= 44; x += 2) {
        std::size_t i = static_cast<std::size_t>((y - 1) * 80 + x - 1);
        if (cells[i].character != before[i].character) filled.push_back(board_place(x, y));
      }
    }
    before = cells;
  }
  EXPECT_EQ(filled, (std::vector<std::pair<int, int>>{{1, 1},
                                                      {1, 3},
                                                      {1, 2},
                                                      {2, 2},
                                                      {4, 2},
                                                      {5, 2},
                                                      {3, 1},
                                                      {4, 1},
                                                      {5, 1},
                                                      {3, 3},
                                                      {4, 3},
                                                      {5, 3}}));

  // The quotation is complete and the letters left over spell the phrase.
  const files::PlayRecord& record = state.record;
  std::string left_over;
  for (int c = 1; c <= 5; ++c) {
    for (int r = 1; r <= 3; ++r) {
      const files::BoardCell& cell = record.cell(c, r);
      if (cell.key_letter == ' ') continue;
      EXPECT_EQ(cell.shown_letter, cell.key_letter);
      EXPECT_EQ(record.cell(c, cell.source_row).key_letter, cell.key_letter);
      EXPECT_EQ(record.cell(c, cell.source_row).shown_letter, ' ');
    }
    for (int r = 5; r <= 7; ++r) {
      if (record.cell(c, r).shown_letter != ' ')
        left_over += static_cast<char>(record.cell(c, r).shown_letter);
    }
  }
  EXPECT_EQ(left_over, "YES");
  EXPECT_TRUE(highlighted_cells(console.cells()).empty());
}

TEST_F(AutoModeTest, EachLetterLightsUpWithTheUpperSlotItTakes) {
  run_auto_mode();
  // Column 1 holds A in letter rows 2 and 3: the first A word takes row 6, the second row 7.
  EXPECT_EQ(highlighted_cells(console.pauses[0].second),
            (std::vector<std::pair<int, int>>{{1, 1}, {1, 6}}));
  EXPECT_EQ(highlighted_cells(console.pauses[4].second),
            (std::vector<std::pair<int, int>>{{1, 3}, {1, 7}}));
  EXPECT_EQ(state.record.cell(1, 1).source_row, 6);
  EXPECT_EQ(state.record.cell(1, 3).source_row, 7);
  // A longer word lights up letter by letter and then moves up letter by letter. ON has taken the O
  // of column 4 and the N of column 5 before, so CAT takes the upper A of column 4.
  const std::size_t cat = 8 + 12;  // the pauses of the two one-letter and two two-letter words
  EXPECT_EQ(highlighted_cells(console.pauses[cat].second),
            (std::vector<std::pair<int, int>>{{3, 1}, {3, 7}}));
  EXPECT_EQ(highlighted_cells(console.pauses[cat + 2].second),
            (std::vector<std::pair<int, int>>{{3, 1}, {4, 1}, {5, 1}, {5, 5}, {4, 6}, {3, 7}}));
  EXPECT_EQ(highlighted_cells(console.pauses[cat + 4].second),
            (std::vector<std::pair<int, int>>{{4, 1}, {5, 1}, {5, 5}, {4, 6}}));
}

TEST_F(AutoModeTest, StartsFromTheStartPositionWithItsOwnBar) {
  files::PlayRecord& record = state.record;
  record.cell(1, 3).shown_letter = 'I';  // a wrong letter placed by the player
  record.cell(1, 3).source_row = 5;
  record.cell(1, 5).shown_letter = ' ';
  record.cell(2, 6).highlight = 1;
  Script().after(0).type("x").play(console);  // waiting before the first word: nothing is filled
  run_auto_mode();
  EXPECT_TRUE(console.pauses.empty());
  for (int c = 1; c <= 5; ++c) {
    for (int r : {1, 2, 3, 5, 6, 7}) {
      EXPECT_EQ(record.cell(c, r).shown_letter, testing::cat_board().cell(c, r).shown_letter);
      EXPECT_EQ(record.cell(c, r).highlight, 0);
    }
  }
  EXPECT_EQ(program.screen.row_text(25),
            std::string(23, ' ') + "Press any key to exit Auto mode" + std::string(26, ' '));
  for (int x : {1, 24, 80}) EXPECT_EQ(program.screen.cell_at(x, 25)->attribute, 0x30);
  EXPECT_EQ(program.screen.cell_at(36, 9)->character, ' ');
  EXPECT_EQ(program.screen.cell_at(36, 11)->character, 'I');
  // The key is left waiting for the caller.
  EXPECT_EQ(program.screen.keyboard_buffer.size(), 1u);
}

TEST_F(AutoModeTest, AKeyStopsItAfterTheCurrentWordAndIsDiscarded) {
  Script().after(0).f(7).play(console);      // F7
  Script().at(500).type(" ").play(console);  // while the first word's letter is shown
  EXPECT_THROW(play_loaded_puzzle(program, state), platform::ScriptExhausted);
  EXPECT_EQ(console.now(), 2200);  // one one-letter word
  const files::PlayRecord& record = state.record;
  EXPECT_EQ(record.cell(1, 1).shown_letter, 'A');
  EXPECT_EQ(record.cell(1, 3).shown_letter, ' ');
  // The Space did not pick up the letter under the cursor, which is back on column 1, row 5.
  EXPECT_EQ(record.cell(1, 5).shown_letter, 'I');
  EXPECT_EQ(record.cell(1, 5).highlight, 1);
  EXPECT_EQ(console.attribute(36, 11), kHighlighted);
  // The key line is back over columns 3..78; the ends keep the bar's colours.
  EXPECT_EQ(console.character(4, 25), ' ');
  EXPECT_EQ(console.character(6, 25), 'F');
  EXPECT_EQ(console.attribute(3, 25), 0x0F);
  EXPECT_EQ(console.attribute(78, 25), 0x0F);
  for (int x : {1, 2, 79, 80}) EXPECT_EQ(console.attribute(x, 25), 0x30);
}

}  // namespace
}  // namespace olvarine::play

namespace olvarine::play {
namespace {

TEST_F(AutoModeTest, AClickDuringAutoModeDoesNothingAfterwards) {
  Script().after(0).f(7).play(console);  // F7
  Script().at(300).click(platform::MouseButton::kLeft).play(console);
  Script().at(500).type(" ").play(console);  // stops Auto mode after its first word
  EXPECT_THROW(play_loaded_puzzle(program, state), platform::ScriptExhausted);
  EXPECT_EQ(console.now(), 2200);
  // The click did not pick up the letter under the cursor once the play loop read the mouse.
  EXPECT_EQ(state.record.cell(1, 5).shown_letter, 'I');
  EXPECT_EQ(state.record.cell(1, 5).highlight, 1);
}

TEST_F(AutoModeTest, AButtonStillHeldWhenAutoModeEndsActsAsHeld) {
  Script().after(0).f(7).play(console);  // F7
  Script()
      .at(300)
      .press(platform::MouseButton::kLeft)
      .at(500)
      .type(" ")
      .at(2300)
      .release(platform::MouseButton::kLeft)
      .play(console);
  EXPECT_THROW(play_loaded_puzzle(program, state), platform::ScriptExhausted);
  // Read once at 2200, held through its settling wait: the letter is picked up.
  EXPECT_EQ(state.record.cell(1, 5).shown_letter, ' ');
}

}  // namespace
}  // namespace olvarine::play
