#include "platform/terminal/key_decoding.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <set>

namespace olvarine::platform {
namespace {

struct KeyCase {
  const char* name;
  TerminalKey key;
  std::optional<KeyPress> expected;
};

constexpr TerminalKey plain(int c) { return {c, false, false}; }
constexpr TerminalKey alt(int c) { return {c, false, true}; }
constexpr TerminalKey function(int code) { return {code, true, false}; }
constexpr TerminalKey alt_function(int code) { return {code, true, true}; }
constexpr KeyPress ordinary(int c) { return {static_cast<std::uint8_t>(c), 0}; }
constexpr KeyPress extended(int scan) { return {0, static_cast<std::uint8_t>(scan)}; }

TEST(KeyDecoding, TerminalKeysBecomeThePcKeys) {
  const KeyCase cases[] = {
      {"letter", plain('a'), ordinary('a')},
      {"capital", plain('Q'), ordinary('Q')},
      {"digit", plain('5'), ordinary('5')},
      {"Enter", plain(13), ordinary(13)},
      {"keypad Enter", function(KEY_ENTER), ordinary(13)},
      {"Tab", plain(9), ordinary(9)},
      {"Esc", plain(27), ordinary(27)},
      {"Ctrl-H", plain(8), ordinary(8)},
      {"DEL is Backspace", plain(127), ordinary(8)},
      {"KEY_BACKSPACE", function(KEY_BACKSPACE), ordinary(8)},
      {"Ctrl-A", plain(1), ordinary(1)},
      {"NUL is no key", plain(0), std::nullopt},
      {"e acute typed", plain(0xE9), ordinary(130)},
      {"pound sign typed", plain(0xA3), ordinary(156)},
      {"a character outside code page 437", plain(0x4E2D), std::nullopt},
      {"F1", function(KEY_F(1)), extended(59)},
      {"F10", function(KEY_F(10)), extended(68)},
      {"F11", function(KEY_F(11)), extended(133)},
      {"F12", function(KEY_F(12)), extended(134)},
      {"Shift-F1", function(KEY_F(13)), extended(84)},
      {"Shift-F10", function(KEY_F(22)), extended(93)},
      {"Shift-F12", function(KEY_F(24)), extended(136)},
      {"Ctrl-F1", function(KEY_F(25)), extended(94)},
      {"Ctrl-F10", function(KEY_F(34)), extended(103)},
      {"Ctrl-Shift-F1 has no PC code", function(KEY_F(37)), std::nullopt},
      {"Alt-F1", function(KEY_F(49)), extended(104)},
      {"Alt-F10", function(KEY_F(58)), extended(113)},
      {"Alt-F12", function(KEY_F(60)), extended(140)},
      {"Esc then F3 is Alt-F3", alt_function(KEY_F(3)), extended(106)},
      {"Esc then Shift-F3 has no PC code", alt_function(KEY_F(15)), std::nullopt},
      {"Home", function(KEY_HOME), extended(71)},
      {"Find key sent for Home", function(KEY_FIND), extended(71)},
      {"Up", function(KEY_UP), extended(72)},
      {"PgUp", function(KEY_PPAGE), extended(73)},
      {"Left", function(KEY_LEFT), extended(75)},
      {"Right", function(KEY_RIGHT), extended(77)},
      {"End", function(KEY_END), extended(79)},
      {"Select key sent for End", function(KEY_SELECT), extended(79)},
      {"Down", function(KEY_DOWN), extended(80)},
      {"PgDn", function(KEY_NPAGE), extended(81)},
      {"Ins", function(KEY_IC), extended(82)},
      {"Del", function(KEY_DC), extended(83)},
      {"Shift-Tab", function(KEY_BTAB), extended(15)},
      {"Ctrl-Left", function(kKeyCtrlLeft), extended(115)},
      {"Ctrl-Right", function(kKeyCtrlRight), extended(116)},
      {"Ctrl-End", function(kKeyCtrlEnd), extended(117)},
      {"Ctrl-PgDn", function(kKeyCtrlPageDown), extended(118)},
      {"Ctrl-Home", function(kKeyCtrlHome), extended(119)},
      {"Ctrl-PgUp", function(kKeyCtrlPageUp), extended(132)},
      {"Alt-Q", alt('q'), extended(16)},
      {"Alt-P", alt('p'), extended(25)},
      {"Alt-A", alt('a'), extended(30)},
      {"Alt-L", alt('l'), extended(38)},
      {"Alt-Z", alt('z'), extended(44)},
      {"Alt-M", alt('M'), extended(50)},
      {"Alt-1", alt('1'), extended(120)},
      {"Alt-9", alt('9'), extended(128)},
      {"Alt-0", alt('0'), extended(129)},
      {"Alt-minus", alt('-'), extended(130)},
      {"Alt-equals", alt('='), extended(131)},
      {"Alt-comma has no PC code", alt(','), std::nullopt},
      {"Alt-Up has no code the program uses", alt_function(KEY_UP), std::nullopt},
      {"resize is not a key", function(KEY_RESIZE), std::nullopt},
      {"an unknown function key", function(KEY_MAX + 7), std::nullopt},
  };
  for (const KeyCase& c : cases) EXPECT_EQ(decode_key(c.key), c.expected) << c.name;
}

TEST(KeyDecoding, EveryExtraSequenceIsAnEscapeSequenceForAKnownKey) {
  std::set<std::string> seen;
  for (const KeySequence& sequence : extra_key_sequences()) {
    EXPECT_GE(sequence.sequence.size(), 3u) << sequence.sequence.substr(1);
    EXPECT_EQ(sequence.sequence[0], '\033') << sequence.sequence.substr(1);
    EXPECT_TRUE(seen.insert(sequence.sequence).second) << "twice: " << sequence.sequence.substr(1);
    EXPECT_TRUE(decode_key({sequence.code, true, false}).has_value())
        << sequence.sequence.substr(1);
  }
  for (const char* form : {"\033[1~", "\033[4~", "\033[H", "\033[F", "\033OH", "\033OF"}) {
    EXPECT_TRUE(seen.contains(form)) << (form + 1);
  }
}

TEST(KeyDecoding, ExtendedNamesStandForKeysThatDecode) {
  for (const ExtendedKeyName& name : extended_key_names()) {
    EXPECT_TRUE(decode_key({name.code, true, false}).has_value()) << name.name;
  }
}

TEST(KeyDecoding, MouseReportsGiveTheirActionsAndCells) {
  using A = MouseAction;
  struct Case {
    const char* parameters;
    char final;
    std::optional<MouseReport> expected;
  };
  const Case cases[] = {
      {"0;10;5", 'M', MouseReport{A::kLeftDown, 10, 5}},
      {"0;10;5", 'm', MouseReport{A::kLeftUp, 10, 5}},
      {"2;80;25", 'M', MouseReport{A::kRightDown, 80, 25}},
      {"2;1;1", 'm', MouseReport{A::kRightUp, 1, 1}},
      {"35;41;13", 'M', MouseReport{A::kMove, 41, 13}},  // motion, no button held
      {"32;41;13", 'M', MouseReport{A::kMove, 41, 13}},  // motion with the left button held
      {"64;3;4", 'M', MouseReport{A::kWheelUp, 3, 4}},
      {"65;3;4", 'M', MouseReport{A::kWheelDown, 3, 4}},
      {"16;7;8", 'M', MouseReport{A::kLeftDown, 7, 8}},  // with Ctrl
      {"1;7;8", 'M', std::nullopt},                      // the middle button
      {"0;10", 'M', std::nullopt},
      {"0;10;5;1", 'M', std::nullopt},
      {"0;;5", 'M', std::nullopt},
      {"0;10;5x", 'M', std::nullopt},
      {"0;10;5", 'Z', std::nullopt},
      {"0;99999999999;5", 'M', std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decode_sgr_mouse_report(c.parameters, c.final), c.expected)
        << c.parameters << c.final;
  }
  EXPECT_EQ(decode_mouse_report(2, 5, 6, false), (MouseReport{A::kRightDown, 5, 6}));
  EXPECT_EQ(decode_mouse_report(65, 5, 6, true), std::nullopt);  // wheels have no release
}

}  // namespace
}  // namespace olvarine::platform
