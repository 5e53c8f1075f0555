/*
 * Checks how terminal keys become PC keys and how mouse reports become actions at a cell. Key
 * cases are built by small helpers and compared as whole optionals, so a key without a PC code
 * must give nothing, not a pair of zeros. The tables of extra sequences and extended names go
 * through the same decode_key, so an entry whose code it does not know fails here.
 */
#include "platform/terminal/key_decoding.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <set>

namespace olvarine::platform {
namespace {

using A = MouseAction;

struct KeyCase {
  const char* name;
  TerminalKey key;
  std::optional<KeyPress> expected;
};

// The first flag marks a curses key code, the second an Esc before the key. Code and character
// ranges overlap, so the number alone is not enough: KEY_UP is 259, which is also the character
// U+0103.
constexpr TerminalKey plain(int c) { return {c, false, false}; }
constexpr TerminalKey alt(int c) { return {c, false, true}; }
constexpr TerminalKey function(int code) { return {code, true, false}; }
constexpr TerminalKey alt_function(int code) { return {code, true, true}; }
// An ordinary key has its character and scan 0; an extended key has character 0 and its scan code.
// The character is a code page 437 byte, so a typed e acute, 0xE9, is expected as 130.
constexpr KeyPress ordinary_key(int c) { return {static_cast<std::uint8_t>(c), 0}; }
constexpr KeyPress extended_key(int scan) { return {0, static_cast<std::uint8_t>(scan)}; }

TEST(KeyDecoding, TerminalKeysBecomeThePcKeys) {
  // The function key numbers run on through the modifiers in blocks of twelve: 1 plain, 13 Shift,
  // 25 Ctrl, 37 Ctrl-Shift, 49 Alt. KEY_F(34) is thus Ctrl-F10, 34 - 24 = 10, with scan 94 + 9 =
  // 103. F11 and F12 lie outside the runs of ten: 133 and 134, not 69 and 70.
  const KeyCase cases[] = {
      {"letter", plain('a'), ordinary_key('a')},
      {"capital", plain('Q'), ordinary_key('Q')},
      {"digit", plain('5'), ordinary_key('5')},
      {"Enter", plain(13), ordinary_key(13)},
      {"keypad Enter", function(KEY_ENTER), ordinary_key(13)},
      {"Tab", plain(9), ordinary_key(9)},
      {"Esc", plain(27), ordinary_key(27)},
      {"Ctrl-H", plain(8), ordinary_key(8)},
      {"DEL is Backspace", plain(127), ordinary_key(8)},
      {"KEY_BACKSPACE", function(KEY_BACKSPACE), ordinary_key(8)},
      {"Ctrl-A", plain(1), ordinary_key(1)},
      {"NUL is no key", plain(0), std::nullopt},
      {"e acute typed", plain(0xE9), ordinary_key(130)},
      {"pound sign typed", plain(0xA3), ordinary_key(156)},
      {"a character outside code page 437", plain(0x4E2D), std::nullopt},
      {"F1", function(KEY_F(1)), extended_key(59)},
      {"F10", function(KEY_F(10)), extended_key(68)},
      {"F11", function(KEY_F(11)), extended_key(133)},
      {"F12", function(KEY_F(12)), extended_key(134)},
      {"Shift-F1", function(KEY_F(13)), extended_key(84)},
      {"Shift-F10", function(KEY_F(22)), extended_key(93)},
      {"Shift-F12", function(KEY_F(24)), extended_key(136)},
      {"Ctrl-F1", function(KEY_F(25)), extended_key(94)},
      {"Ctrl-F10", function(KEY_F(34)), extended_key(103)},
      {"Ctrl-Shift-F1 has no PC code", function(KEY_F(37)), std::nullopt},
      {"Alt-F1", function(KEY_F(49)), extended_key(104)},
      {"Alt-F10", function(KEY_F(58)), extended_key(113)},
      {"Alt-F12", function(KEY_F(60)), extended_key(140)},
      {"Esc then F3 is Alt-F3", alt_function(KEY_F(3)), extended_key(106)},
      {"Esc then Shift-F3 has no PC code", alt_function(KEY_F(15)), std::nullopt},
      {"Home", function(KEY_HOME), extended_key(71)},
      {"Find key sent for Home", function(KEY_FIND), extended_key(71)},
      {"Up", function(KEY_UP), extended_key(72)},
      {"PgUp", function(KEY_PPAGE), extended_key(73)},
      {"Left", function(KEY_LEFT), extended_key(75)},
      {"Right", function(KEY_RIGHT), extended_key(77)},
      {"End", function(KEY_END), extended_key(79)},
      {"Select key sent for End", function(KEY_SELECT), extended_key(79)},
      {"Down", function(KEY_DOWN), extended_key(80)},
      {"PgDn", function(KEY_NPAGE), extended_key(81)},
      {"Ins", function(KEY_IC), extended_key(82)},
      {"Del", function(KEY_DC), extended_key(83)},
      {"Shift-Tab", function(KEY_BTAB), extended_key(15)},
      {"Ctrl-Left", function(kKeyCtrlLeft), extended_key(115)},
      {"Ctrl-Right", function(kKeyCtrlRight), extended_key(116)},
      {"Ctrl-End", function(kKeyCtrlEnd), extended_key(117)},
      {"Ctrl-PgDn", function(kKeyCtrlPageDown), extended_key(118)},
      {"Ctrl-Home", function(kKeyCtrlHome), extended_key(119)},
      {"Ctrl-PgUp", function(kKeyCtrlPageUp), extended_key(132)},
      {"Alt-Q", alt('q'), extended_key(16)},
      {"Alt-P", alt('p'), extended_key(25)},
      {"Alt-A", alt('a'), extended_key(30)},
      {"Alt-L", alt('l'), extended_key(38)},
      {"Alt-Z", alt('z'), extended_key(44)},
      {"Alt-M", alt('M'), extended_key(50)},
      {"Alt-1", alt('1'), extended_key(120)},
      {"Alt-9", alt('9'), extended_key(128)},
      {"Alt-0", alt('0'), extended_key(129)},
      {"Alt-minus", alt('-'), extended_key(130)},
      {"Alt-equals", alt('='), extended_key(131)},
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
    // Esc and one byte would read the same as Alt with a typed key. Messages leave out the Esc, so
    // a failure does not send a live sequence to the terminal.
    EXPECT_GE(sequence.sequence.size(), 3u) << sequence.sequence.substr(1);
    EXPECT_EQ(sequence.sequence[0], '\033') << sequence.sequence.substr(1);
    // The insertion fails on a repeat, which could otherwise give one sequence two keys.
    EXPECT_TRUE(seen.insert(sequence.sequence).second) << "twice: " << sequence.sequence.substr(1);
    EXPECT_TRUE(decode_key({sequence.code, true, false}).has_value())
        << sequence.sequence.substr(1);
  }
  // The loop sees only what is listed, so a dropped Home or End form has to be looked for by name.
  for (const char* form : {"\033[1~", "\033[4~", "\033[H", "\033[F", "\033OH", "\033OF"}) {
    EXPECT_TRUE(seen.contains(form)) << (form + 1);
  }
}

TEST(KeyDecoding, ExtendedNamesStandForKeysThatDecode) {
  // Only the code is tested; the name just labels a failure.
  for (const ExtendedKeyName& name : extended_key_names()) {
    EXPECT_TRUE(decode_key({name.code, true, false}).has_value()) << name.name;
  }
}

TEST(KeyDecoding, MouseReportsGiveTheirActionsAndCells) {
  struct Case {
    // The text between ESC [ < and the final letter: button, column and row.
    const char* parameters;
    // Case matters: M is a press or a motion, m a release.
    char final;
    std::optional<MouseReport> expected;
  };
  // The button number is a sum: 16 adds Ctrl, 32 motion, 64 the wheel. So 35 is 32 + 3, a move
  // with no button, and 16 is still the left button. Missing, empty, extra or overflowing numbers
  // refuse the whole report.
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
  // The numeric form takes the release as its last argument instead of a final letter.
  EXPECT_EQ(decode_mouse_report(2, 5, 6, false), (MouseReport{A::kRightDown, 5, 6}));
  EXPECT_EQ(decode_mouse_report(65, 5, 6, true), std::nullopt);  // wheels have no release
}

}  // namespace
}  // namespace olvarine::platform
