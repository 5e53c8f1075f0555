/*
 * Checks how get_key turns key presses, mouse moves and buttons into one stream of codes, and how
 * the waits, pause, beep and flush treat the same input. A test queues timed events with Script on
 * a scripted console, calls a function on the Screen over it, and reads the elapsed milliseconds
 * from now(). Playing another script adds to the same console, and input left unread stays for a
 * later call, so the order of calls inside a test matters. The pad tests set pointer_known first,
 * because moves are measured from where the pointer stands.
 */
#include "screen/keyboard.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/scripted_console.h"
#include "screen/key_codes.h"
#include "screen/writers.h"
#include "support/inputs.h"

namespace olvarine::screen {
namespace {

using testing::Script;

using platform::KeyPress;
using platform::MouseAction;
using platform::MouseButton;

class KeyboardTest : public ::testing::Test {
 protected:
  platform::ScriptedConsole console;
  // Built on console, which therefore has to be declared first.
  Screen screen{console};
};

// --- extended keys

struct ExtendedCase {
  int scan;
  std::optional<int> code;
};

TEST(ExtendedKeyCode, FollowsTheScanCodeRule) {
  // The cases sit at the edges of the ranges that have a code. Up to scan 127 the code is the scan
  // plus 128, so 15 gives 143 and 127 gives 255; from 128 to 140 that sum would not fit in a byte,
  // and the code is the scan plus 6, so 128 gives 134.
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
      // An assertion and not an expectation, because the next line reads the optional's value.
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
  // A press with a character gives that character and its scan code plays no part; only character
  // 0 goes by the scan code. Character 200 therefore gives the same code as the extended key with
  // scan 72.
  const std::vector<Case> cases = {
      {{'a', 30}, 'a'}, {{13, 28}, 13},        {{27, 1}, 27},           {{8, 14}, 8},
      {{200, 0}, 200},  {{0, scan::kF1}, 187}, {{0, scan::kDown}, 208}, {{0, 15}, 143},
  };
  Script keys = Script().gap(0);
  for (const Case& c : cases) keys.input(c.press);
  keys.play(console);
  for (const Case& c : cases) {
    EXPECT_EQ(get_key(screen), c.code) << int(c.press.character) << "," << int(c.press.scan);
  }
}

TEST_F(KeyboardTest, AnIgnoredExtendedKeyDoesNotEndGetKey) {
  // Scans 1 and 69 have no code in the table above, so get_key must pass over both and go on
  // waiting until the x at 500.
  Script().gap(0).extended(1).extended(69).after(500).type("x").play(console);
  EXPECT_EQ(get_key(screen), 'x');
  EXPECT_EQ(console.now(), 500);
}

TEST_F(KeyboardTest, GetKeyShowsTheScreenBeforeItWaits) {
  write_at(screen, {1, 1}, on(kYellow, kBlue), "Hello");
  Script().after(100).type("k").play(console);
  get_key(screen);
  // One input was read, so one screen was recorded, and it must already hold the text written
  // before the call.
  ASSERT_EQ(console.screens_at_input().size(), 1u);
  EXPECT_EQ(console.screens_at_input()[0], screen.cells());
}

// --- the mouse as a pad: the pointer stands at the centre when get key starts

class MousePadTest : public KeyboardTest {
 protected:
  void SetUp() override {
    screen.pointer_known = true;  // the pointer stands at column 40, row 13
  }
  // Only queues the move; it takes effect when a later get_key reads it.
  void move_to(int column, int row) {
    Script().mouse(MouseAction::kMove, column, row).play(console);
  }
};

// The sensitivities are given vertical first but the position column first: {1, 2, 43, 13} is a
// horizontal sensitivity of 2 and a move to column 43, row 13.
struct MoveCase {
  int vertical;
  int horizontal;
  int column;
  int row;
  int code;  // 'k' when the move gives nothing and the following key ends get key
};

TEST_F(MousePadTest, AMoveBeyondTheSensitivityGivesADirection) {
  // A move has to exceed the sensitivity, not just reach it: with a horizontal 2, column 43 is 3
  // away from 40 and counts, while 42 does not. When both directions exceed theirs the vertical
  // one wins, so a move to 50,16 gives down although it goes further sideways.
  const std::vector<MoveCase> cases = {
      {1, 1, 40, 15, kMouseDown}, {1, 1, 40, 11, kMouseUp},    {1, 1, 40, 14, 'k'},
      {1, 1, 40, 12, 'k'},        {1, 2, 43, 13, kMouseRight}, {1, 2, 37, 13, kMouseLeft},
      {1, 2, 42, 13, 'k'},        {1, 3, 44, 13, kMouseRight}, {1, 3, 36, 13, kMouseLeft},
      {1, 3, 43, 13, 'k'},        {1, 3, 37, 13, 'k'},         {1, 3, 50, 16, kMouseDown},
      {1, 3, 50, 10, kMouseUp},
  };
  for (const MoveCase& c : cases) {
    // A new console and screen for each case put the pointer back at the centre and drop the k
    // that a case ending in a direction leaves unread.
    platform::ScriptedConsole fresh;
    Screen pad(fresh);
    pad.pointer_known = true;
    pad.vertical_sensitivity = c.vertical;
    pad.horizontal_sensitivity = c.horizontal;
    Script().mouse(MouseAction::kMove, c.column, c.row).type("k").play(fresh);
    EXPECT_EQ(get_key(pad), c.code)
        << "sensitivity " << c.horizontal << ", to " << c.column << "," << c.row;
  }
}

TEST_F(MousePadTest, EachCallMeasuresFromWhereThePointerThenStands) {
  move_to(40, 15);
  move_to(40, 16);  // one row further: nothing yet
  move_to(40, 17);  // two rows from where the second call began
  Script().type("k").play(console);
  EXPECT_EQ(get_key(screen), kMouseDown);
  // This call starts from row 15, so row 16 is one row away and gives nothing, and row 17 is two
  // away and gives down.
  EXPECT_EQ(get_key(screen), kMouseDown);
  EXPECT_EQ(get_key(screen), 'k');
}

TEST_F(MousePadTest, ButtonsGiveTheirCodes) {
  // The 300 ms between the clicks outlast the 200 ms that a button takes to settle; a press inside
  // that time would be dropped.
  Script()
      .mouse(MouseAction::kLeftDown)
      .after(0)
      .mouse(MouseAction::kLeftUp)
      .after(300)
      .mouse(MouseAction::kRightDown)
      .after(0)
      .mouse(MouseAction::kRightUp)
      .play(console);
  EXPECT_EQ(get_key(screen), kLeftButton);
  EXPECT_EQ(get_key(screen), kRightButton);
}

TEST_F(MousePadTest, ALeftClickWithAMoveGivesOnlyTheMove) {
  Script()
      .mouse(MouseAction::kLeftDown, 40, 16)
      .after(0)
      .mouse(MouseAction::kLeftUp, 40, 16)
      .after(300)
      .type("k")
      .play(console);
  // The press came three rows below the centre, and the direction uses up the click as well, so
  // the next call finds only the k.
  EXPECT_EQ(get_key(screen), kMouseDown);
  EXPECT_EQ(get_key(screen), 'k');
}

TEST_F(MousePadTest, BothButtonsTogetherGiveNothingAndTheOneStillHeldGivesItsCode) {
  Script().press(MouseButton::kLeft).after(0).press(MouseButton::kRight).play(console);
  Script().release(MouseButton::kLeft).play(console);  // the right one is held alone now
  Script().press(MouseButton::kLeft).play(console);    // pressed again during the settling wait
  Script()
      .release(MouseButton::kLeft)
      .after(0)
      .release(MouseButton::kRight)
      .type("k")
      .play(console);
  EXPECT_EQ(get_key(screen), kRightButton);
  // With a settling time of 200 ms, 220 means that it was counted from 20, when the left button's
  // release left the right one alone, and not from the first press.
  EXPECT_EQ(console.now(), 220);
  EXPECT_EQ(get_key(screen), 'k');
}

TEST_F(MousePadTest, AMouseCodeBeatsAWaitingKeyWhichStaysForTheNextCall) {
  // The key and the press come at the same moment, so only the precedence of the mouse decides.
  // The release 50 ms later falls within the settling time, which leaves the button up for the
  // second call.
  Script()
      .type("a")
      .after(0)
      .press(MouseButton::kLeft)
      .after(50)
      .release(MouseButton::kLeft)
      .play(console);
  EXPECT_EQ(get_key(screen), kLeftButton);
  EXPECT_EQ(get_key(screen), 'a');
}

TEST_F(MousePadTest, AHeldButtonGivesItsCodeOnEveryCallUntilReleased) {
  Script()
      .at(10)
      .press(MouseButton::kLeft)
      .at(700)
      .release(MouseButton::kLeft)
      .at(1000)
      .type("k")
      .play(console);
  // Each call takes the 200 ms of settling, from the press at 10 to 210 and so on. The release at
  // 700 comes during the fourth call, which still gives the code; the fifth finds the button up
  // and waits for the k.
  for (Millis settled : {210, 410, 610, 810}) {
    EXPECT_EQ(get_key(screen), kLeftButton);
    EXPECT_EQ(console.now(), settled);
  }
  EXPECT_EQ(get_key(screen), 'k');
}

TEST_F(MousePadTest, AClickMadeWhileNoLoopReadsDoesNotActLaterButAHeldButtonDoes) {
  Script().at(100).click(MouseButton::kLeft).at(200).type("x").at(2000).type("k").play(console);
  pause(screen, 500);  // a pause, the beep and Auto mode read no mouse
  // The pause left the x from 200 waiting, and it is flushed so that the next get_key would show
  // the click from 100 if that still acted.
  EXPECT_TRUE(key_waiting(screen));
  flush_keyboard(screen);
  EXPECT_EQ(get_key(screen), 'k');

  Script().at(2500).press(MouseButton::kRight).at(5000).release(MouseButton::kRight).play(console);
  // Runs from 2000 to 3000, so the press at 2500 goes unread, but the button is still down when
  // get_key starts.
  pause(screen, 1000);
  EXPECT_EQ(get_key(screen), kRightButton);
}

TEST_F(MousePadTest, APressWithinTheSettlingTimeOfAButtonIsDropped) {
  Script()
      .at(10)
      .mouse(MouseAction::kLeftDown)
      .after(0)
      .mouse(MouseAction::kLeftUp)
      .at(150)
      .mouse(MouseAction::kLeftDown)
      .after(0)
      .mouse(MouseAction::kLeftUp)
      .at(500)
      .mouse(MouseAction::kLeftDown)
      .after(0)
      .mouse(MouseAction::kLeftUp)
      .at(900)
      .type("k")
      .play(console);
  EXPECT_EQ(get_key(screen), kLeftButton);
  // The first press settles from 10 to 210, which swallows the one at 150.
  EXPECT_EQ(console.now(), 210);
  EXPECT_EQ(get_key(screen), kLeftButton);  // the one at 500
  EXPECT_EQ(get_key(screen), 'k');
}

TEST_F(KeyboardTest, WithoutAMouseMouseEventsAreIgnored) {
  platform::ScriptedConsole plain;
  plain.set_mouse(false);
  Screen keyboard_only(plain);
  Script().mouse(MouseAction::kLeftDown, 40, 20).type("k").play(plain);
  EXPECT_EQ(get_key(keyboard_only), 'k');
}

// --- waits

TEST_F(KeyboardTest, WaitWithoutInputLastsOneStepLessThanTheTimeOut) {
  // The wait goes in steps of 100 ms and leaves out the last: 60000 gives 59900, and 3000 gives
  // 2900.
  wait_for_key_with_timeout(screen, 60000);
  EXPECT_EQ(console.now(), 59900);
  wait_for_key_with_timeout(screen, 3000);
  EXPECT_EQ(console.now(), 59900 + 2900);
}

TEST_F(KeyboardTest, AKeyEndsTheWaitAndIsConsumed) {
  Script().at(5000).type("q").at(7000).type("r").play(console);
  wait_for_key_with_timeout(screen, 60000);
  EXPECT_GE(console.now(), 5000);
  // The upper bound allows for the key being noticed up to one step late.
  EXPECT_LT(console.now(), 5100);
  EXPECT_EQ(get_key(screen), 'r');
}

TEST_F(KeyboardTest, AnExtendedKeyEndsTheWaitAndIsConsumed) {
  Script().at(100).extended(1).at(200).type("r").play(console);
  wait_for_key_with_timeout(screen, 10000);
  // Had the wait passed over scan 1, the r at 200 would have ended it and nothing would be left
  // here.
  EXPECT_EQ(get_key(screen), 'r');
}

TEST_F(KeyboardTest, AMouseButtonEndsTheWaitButAMoveDoesNot) {
  Script()
      .at(1000)
      .mouse(MouseAction::kMove, 10, 5)
      .at(2000)
      .mouse(MouseAction::kRightDown, 10, 5)
      .after(0)
      .mouse(MouseAction::kRightUp, 10, 5)
      .at(9000)
      .type("k")
      .play(console);
  wait_for_key_with_timeout(screen, 10000);
  // The lower bound shows that the move at 1000 did not end the wait.
  EXPECT_GE(console.now(), 2000);
  EXPECT_LT(console.now(), 2100);
  EXPECT_EQ(get_key(screen), 'k');  // the press was spent on the wait
}

TEST_F(KeyboardTest, OnlyAPressMadeDuringTheWaitEndsIt) {
  // A click made before the wait, and a button held since before it, do not end it.
  Script()
      .at(100)
      .click(MouseButton::kLeft)
      .at(200)
      .press(MouseButton::kRight)
      .at(1000)
      .release(MouseButton::kRight)
      .play(console);
  pause(screen, 300);
  wait_for_key_with_timeout(screen, 3000);
  // The full 2900 ms passed: neither the right button, down since 200, nor its release at 1000 cut
  // the wait short.
  EXPECT_EQ(console.now(), 300 + 2900);

  // The press that ends it is spent: held on, it does not act in the next get key.
  Script()
      .at(4000)
      .press(MouseButton::kLeft)
      .at(4500)
      .release(MouseButton::kLeft)
      .at(4600)
      .type("k")
      .play(console);
  wait_for_key_with_timeout(screen, 10000);
  // The wait began at 3200, and eight steps of 100 ms land exactly on the press at 4000.
  EXPECT_EQ(console.now(), 4000);
  EXPECT_EQ(get_key(screen), 'k');
}

TEST_F(KeyboardTest, AWaitBelow200ReturnsAtOnceAndLeavesTheKey) {
  Script().after(0).type("k").play(console);
  // None of these may advance the clock or take the key, so all the cases can share one console.
  for (int timeout : {199, 150, 100, 0, -5}) {
    wait_for_key_with_timeout(screen, timeout);
    EXPECT_EQ(console.now(), 0) << timeout;
  }
  EXPECT_TRUE(key_waiting(screen));
  wait_for_key_with_timeout(screen, 200);  // one step of nothing: the key is taken at once
  EXPECT_FALSE(key_waiting(screen));
}

TEST_F(KeyboardTest, PauseWaitsWithoutReadingInput) {
  Script().at(10).type("k").play(console);
  pause(screen, 0);
  EXPECT_EQ(console.now(), 0);
  // A pause of 0 does not even show the screen, while the 250 ms one below shows it once.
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
  // The three letters are waiting at once when the flush runs; the d comes 100 ms later and must
  // survive it.
  Script().gap(0).type("abc").after(100).type("d").play(console);
  flush_keyboard(screen);
  EXPECT_EQ(get_key(screen), 'd');
}

}  // namespace
}  // namespace olvarine::screen
