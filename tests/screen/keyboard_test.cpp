#include "screen/keyboard.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/scripted_console.h"
#include "screen/key_codes.h"
#include "screen/writers.h"

namespace olvarine::screen {
namespace {

using platform::KeyPress;
using platform::MouseAction;

class KeyboardTest : public ::testing::Test {
 protected:
  platform::ScriptedConsole console;
  Screen screen{console};
};

// --- extended keys

struct ExtendedCase {
  int scan;
  std::optional<int> code;
};

TEST(ExtendedKeyCode, FollowsTheScanCodeRule) {
  const std::vector<ExtendedCase> cases = {
      {0, std::nullopt}, {1, std::nullopt},   {14, std::nullopt},  {15, 143},
      {16, 144},         {25, 153},           {26, std::nullopt},  {29, std::nullopt},
      {30, 158},         {38, 166},           {39, std::nullopt},  {43, std::nullopt},
      {44, 172},         {50, 178},           {51, std::nullopt},  {58, std::nullopt},
      {59, 187},         {68, 196},           {69, std::nullopt},  {70, std::nullopt},
      {71, 199},         {72, 200},           {73, 201},           {74, std::nullopt},
      {75, 203},         {76, std::nullopt},  {77, 205},           {78, std::nullopt},
      {79, 207},         {83, 211},           {84, 212},           {113, 241},
      {114, 242},        {127, 255},          {128, 134},          {133, 139},
      {140, 146},        {141, std::nullopt}, {255, std::nullopt},
  };
  for (const ExtendedCase& c : cases) {
    std::optional<std::uint8_t> code = extended_key_code(static_cast<std::uint8_t>(c.scan));
    if (c.code) {
      ASSERT_TRUE(code.has_value()) << "scan " << c.scan;
      EXPECT_EQ(*code, *c.code) << "scan " << c.scan;
    } else {
      EXPECT_FALSE(code.has_value()) << "scan " << c.scan;
    }
  }
}

TEST_F(KeyboardTest, GetKeyTranslatesKeyPresses) {
  struct Case {
    KeyPress press;
    int code;
  };
  const std::vector<Case> cases = {
      {{'a', 30}, 'a'}, {{13, 28}, 13},        {{27, 1}, 27},           {{8, 14}, 8},
      {{200, 0}, 200},  {{0, scan::kF1}, 187}, {{0, scan::kDown}, 208}, {{0, 15}, 143},
  };
  for (const Case& c : cases) console.input(c.press);
  for (const Case& c : cases) {
    EXPECT_EQ(get_key(screen), c.code) << int(c.press.character) << "," << int(c.press.scan);
  }
}

TEST_F(KeyboardTest, AnIgnoredExtendedKeyDoesNotEndGetKey) {
  console.extended(1).extended(69).after(500).key('x');
  EXPECT_EQ(get_key(screen), 'x');
  EXPECT_EQ(console.now(), 500);
}

TEST_F(KeyboardTest, GetKeyShowsTheScreenBeforeItWaits) {
  write_at(screen, {1, 1}, on(kYellow, kBlue), "Hello");
  console.after(100).key('k');
  get_key(screen);
  ASSERT_EQ(console.screens_at_input().size(), 1u);
  EXPECT_EQ(console.screens_at_input()[0], screen.cells());
}

// --- the mouse as a pad: the pointer stands at the centre when get key starts

class MousePadTest : public KeyboardTest {
 protected:
  void SetUp() override {
    screen.pointer_known = true;  // the pointer stands at column 40, row 13
  }
  void move_to(int column, int row) { console.after(10).mouse(MouseAction::kMove, column, row); }
};

struct MoveCase {
  int vertical;
  int horizontal;
  int column;
  int row;
  int code;  // 'k' when the move gives nothing and the following key ends get key
};

TEST_F(MousePadTest, AMoveBeyondTheSensitivityGivesADirection) {
  const std::vector<MoveCase> cases = {
      {1, 1, 40, 15, kMouseDown}, {1, 1, 40, 11, kMouseUp},    {1, 1, 40, 14, 'k'},
      {1, 1, 40, 12, 'k'},        {1, 2, 43, 13, kMouseRight}, {1, 2, 37, 13, kMouseLeft},
      {1, 2, 42, 13, 'k'},        {1, 3, 44, 13, kMouseRight}, {1, 3, 36, 13, kMouseLeft},
      {1, 3, 43, 13, 'k'},        {1, 3, 37, 13, 'k'},         {1, 3, 50, 16, kMouseDown},
      {1, 3, 50, 10, kMouseUp},
  };
  for (const MoveCase& c : cases) {
    platform::ScriptedConsole fresh;
    Screen pad(fresh);
    pad.pointer_known = true;
    pad.vertical_sensitivity = c.vertical;
    pad.horizontal_sensitivity = c.horizontal;
    fresh.after(10).mouse(MouseAction::kMove, c.column, c.row).after(10).key('k');
    EXPECT_EQ(get_key(pad), c.code)
        << "sensitivity " << c.horizontal << ", to " << c.column << "," << c.row;
  }
}

TEST_F(MousePadTest, EachCallMeasuresFromWhereThePointerThenStands) {
  move_to(40, 15);
  move_to(40, 16);  // one row further: nothing yet
  move_to(40, 17);  // two rows from where the second call began
  console.after(10).key('k');
  EXPECT_EQ(get_key(screen), kMouseDown);
  EXPECT_EQ(get_key(screen), kMouseDown);
  EXPECT_EQ(get_key(screen), 'k');
}

TEST_F(MousePadTest, ButtonsGiveTheirCodes) {
  console.after(10).mouse(MouseAction::kLeftDown, 40, 13).mouse(MouseAction::kLeftUp, 40, 13);
  console.after(300).mouse(MouseAction::kRightDown, 40, 13).mouse(MouseAction::kRightUp, 40, 13);
  EXPECT_EQ(get_key(screen), kLeftButton);
  EXPECT_EQ(get_key(screen), kRightButton);
}

TEST_F(MousePadTest, ALeftClickWithAMoveGivesOnlyTheMove) {
  console.after(10).mouse(MouseAction::kLeftDown, 40, 16).mouse(MouseAction::kLeftUp, 40, 16);
  console.after(300).key('k');
  EXPECT_EQ(get_key(screen), kMouseDown);
  EXPECT_EQ(get_key(screen), 'k');
}

TEST_F(MousePadTest, BothButtonsTogetherGiveNothing) {
  console.after(10).mouse(MouseAction::kLeftDown, 40, 13).mouse(MouseAction::kRightDown, 40, 13);
  console.after(10).mouse(MouseAction::kLeftUp, 40, 13);
  console.after(10).mouse(MouseAction::kLeftDown, 40, 13);  // left while right is still held
  console.after(10).mouse(MouseAction::kLeftUp, 40, 13).mouse(MouseAction::kRightUp, 40, 13);
  console.after(10).key('k');
  EXPECT_EQ(get_key(screen), 'k');
}

TEST_F(MousePadTest, AMouseCodeBeatsAWaitingKeyWhichStaysForTheNextCall) {
  console.after(10).key('a').mouse(MouseAction::kLeftDown, 40, 13);
  EXPECT_EQ(get_key(screen), kLeftButton);
  EXPECT_EQ(get_key(screen), 'a');
}

TEST_F(MousePadTest, APressWithinTheSettlingTimeOfAButtonIsDropped) {
  console.at(10).mouse(MouseAction::kLeftDown, 40, 13).mouse(MouseAction::kLeftUp, 40, 13);
  console.at(150).mouse(MouseAction::kLeftDown, 40, 13).mouse(MouseAction::kLeftUp, 40, 13);
  console.at(500).mouse(MouseAction::kLeftDown, 40, 13).mouse(MouseAction::kLeftUp, 40, 13);
  console.at(900).key('k');
  EXPECT_EQ(get_key(screen), kLeftButton);
  EXPECT_EQ(console.now(), 210);
  EXPECT_EQ(get_key(screen), kLeftButton);  // the one at 500
  EXPECT_EQ(get_key(screen), 'k');
}

TEST_F(KeyboardTest, WithoutAMouseMouseEventsAreIgnored) {
  platform::ScriptedConsole plain;
  plain.set_mouse(false);
  Screen keyboard_only(plain);
  plain.after(10).mouse(MouseAction::kLeftDown, 40, 20).after(10).key('k');
  EXPECT_EQ(get_key(keyboard_only), 'k');
}

// --- waits

TEST_F(KeyboardTest, WaitWithoutInputLastsOneStepLessThanTheTimeOut) {
  wait_for_key_with_timeout(screen, 60000);
  EXPECT_EQ(console.now(), 59900);
  wait_for_key_with_timeout(screen, 3000);
  EXPECT_EQ(console.now(), 59900 + 2900);
}

TEST_F(KeyboardTest, AKeyEndsTheWaitAndIsConsumed) {
  console.at(5000).key('q').at(7000).key('r');
  wait_for_key_with_timeout(screen, 60000);
  EXPECT_GE(console.now(), 5000);
  EXPECT_LT(console.now(), 5100);
  EXPECT_EQ(get_key(screen), 'r');
}

TEST_F(KeyboardTest, AnExtendedKeyEndsTheWaitAndIsConsumed) {
  console.at(100).extended(1).at(200).key('r');
  wait_for_key_with_timeout(screen, 10000);
  EXPECT_EQ(get_key(screen), 'r');
}

TEST_F(KeyboardTest, AMouseButtonEndsTheWaitButAMoveDoesNot) {
  console.at(1000).mouse(MouseAction::kMove, 10, 5);
  console.at(2000).mouse(MouseAction::kRightDown, 10, 5).mouse(MouseAction::kRightUp, 10, 5);
  console.at(9000).key('k');
  wait_for_key_with_timeout(screen, 10000);
  EXPECT_GE(console.now(), 2000);
  EXPECT_LT(console.now(), 2100);
  EXPECT_EQ(get_key(screen), 'k');  // the press was spent on the wait
}

TEST_F(KeyboardTest, AWaitBelow200ReturnsAtOnceAndLeavesTheKey) {
  console.key('k');
  for (int timeout : {199, 150, 100, 0, -5}) {
    wait_for_key_with_timeout(screen, timeout);
    EXPECT_EQ(console.now(), 0) << timeout;
  }
  EXPECT_TRUE(key_waiting(screen));
  wait_for_key_with_timeout(screen, 200);  // one step of nothing: the key is taken at once
  EXPECT_FALSE(key_waiting(screen));
}

TEST_F(KeyboardTest, PauseWaitsWithoutReadingInput) {
  console.at(10).key('k');
  pause(screen, 0);
  EXPECT_EQ(console.now(), 0);
  EXPECT_EQ(console.present_count(), 0);
  pause(screen, 250);
  EXPECT_EQ(console.now(), 250);
  EXPECT_EQ(console.present_count(), 1);
  EXPECT_EQ(get_key(screen), 'k');
}

TEST_F(KeyboardTest, BeepSoundsAndLasts200Milliseconds) {
  beep(screen);
  EXPECT_EQ(console.beep_times(), std::vector<platform::Millis>{0});
  EXPECT_EQ(console.now(), 200);
}

TEST_F(KeyboardTest, FlushKeyboardDropsWaitingKeysOnly) {
  console.type("abc").after(100).key('d');
  flush_keyboard(screen);
  EXPECT_EQ(get_key(screen), 'd');
}

}  // namespace
}  // namespace olvarine::screen
