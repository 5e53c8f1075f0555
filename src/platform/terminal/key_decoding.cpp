/*
 * Turns terminal input into PC key presses and mouse reports, and builds the table of escape
 * sequences by which keys are recognised. key_sequence_table joins what the terminal's description
 * says with fixed forms and gives each sequence a curses key number; InputDecoder matches bytes
 * against them and hands the number to decode_key, so a key needs an entry on both sides. Mouse
 * reports in the SGR form are parsed to three numbers and then share decode_mouse_report with the
 * older form. An empty result means that the input has no PC equivalent. No state is kept between
 * calls.
 */
#include "platform/terminal/key_decoding.h"

#include <curses.h>

#include <array>
#include <cctype>
#include <string_view>

#include "platform/code_page.h"
#include "platform/key_codes.h"

namespace olvarine::platform {
namespace {

// One half of a KeyPress is 0: a character has scan code 0, and an extended key has character 0
// with its scan code.
constexpr KeyPress character(std::uint8_t c) { return KeyPress{c, 0}; }
constexpr KeyPress extended(std::uint8_t scan_code) { return KeyPress{0, scan_code}; }

// The PC's scan codes of the letter keys, row by row of the keyboard.
std::optional<std::uint8_t> letter_scan(char32_t c) {
  // Within a row the scan codes run on without a gap, so the position in the string is the offset:
  // 'e' is at 2 in the first row and gives kQ + 2.
  static constexpr std::string_view kRows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
  static constexpr std::uint8_t kFirstScan[] = {scan::kQ, scan::kA, scan::kZ};
  // This has to come before tolower, which is defined only for unsigned char values and EOF.
  if (c >= 128) return std::nullopt;
  char lower = static_cast<char>(std::tolower(static_cast<int>(c)));
  for (int row = 0; row < 3; ++row) {
    std::size_t at = kRows[row].find(lower);
    if (at != std::string_view::npos) return static_cast<std::uint8_t>(kFirstScan[row] + at);
  }
  return std::nullopt;
}

// Alt with a character: letters, the digit row, minus and equals have scan codes of their own.
std::optional<KeyPress> alt_character(char32_t c) {
  // letter_scan ignores case, so Alt-a and Alt-A give the same key.
  if (std::optional<std::uint8_t> letter = letter_scan(c)) return extended(*letter);
  // '3' gives kAlt1 + 2. Zero has its own line because it follows 9 on the keyboard but precedes 1
  // in the character set.
  if (c >= '1' && c <= '9') return extended(static_cast<std::uint8_t>(scan::kAlt1 + (c - '1')));
  if (c == '0') return extended(scan::kAlt0);
  if (c == '-') return extended(scan::kAltMinus);
  if (c == '=') return extended(scan::kAltEquals);
  // For a character without an Alt code, InputDecoder gives Esc and then reads the character on
  // its own.
  return std::nullopt;
}

std::optional<KeyPress> plain_character(char32_t c) {
  // Character 0 marks an extended key, so a zero byte cannot be passed on as a character.
  if (c == 0) return std::nullopt;
  if (c == 127) return character(kBackspace);  // the terminal's Backspace
  // Control characters pass through unchanged, so Tab stays 9 and Ctrl-A stays 1.
  if (c < 128) return character(static_cast<std::uint8_t>(c));
  // The input is a code point, not a code page byte: é arrives as U+00E9 and becomes 130.
  if (std::optional<std::uint8_t> code = unicode_to_cp437(c)) return character(*code);
  return std::nullopt;
}

// F1..F12 alone and with Shift, Ctrl or Alt: curses numbers them on, twelve to a modifier
// (Ctrl-Shift, 37..48, has no PC code).
std::optional<KeyPress> function_key_press(int number, bool alt) {
  // Number 27 gives modifier 26 / 12 = 2 and key 26 % 12 + 1 = 3, which is Ctrl-F3.
  int modifier = (number - 1) / 12;  // 0 none, 1 Shift, 2 Ctrl, 3 Ctrl-Shift, 4 Alt
  int key = (number - 1) % 12 + 1;
  // The flag stands for an Esc sent before the key's sequence. It is joined only with an
  // unmodified key; terminals that number Alt themselves arrive here as 49..60 without the flag.
  if (alt) {
    if (modifier != 0) return std::nullopt;
    modifier = 4;
  }
  // F11 and F12 are counted from starting codes of their own, not on from F10. The 0 for
  // Ctrl-Shift only keeps the indexes in step, as the check below returns before it is read.
  static constexpr std::array<int, 5> kFirstOfTen = {scan::kF1, scan::kShiftF1, scan::kCtrlF1, 0,
                                                     scan::kAltF1};
  static constexpr std::array<int, 5> kFirstOfEleven = {scan::kF11, scan::kShiftF11, scan::kCtrlF11,
                                                        0, scan::kAltF11};
  if (modifier == 3 || modifier > 4) return std::nullopt;
  // Number 24 is modifier 1, key 12, and gives kShiftF11 + 1.
  int code = key <= 10 ? kFirstOfTen[modifier] + key - 1 : kFirstOfEleven[modifier] + key - 11;
  return extended(static_cast<std::uint8_t>(code));
}

std::optional<KeyPress> special_key(int value) {
  // Keypad corners and the Find and Select keys share the codes of the cursor keys they stand for.
  switch (value) {
    case KEY_HOME:
    case KEY_A1:
    case KEY_FIND: return extended(scan::kHome);
    case KEY_UP: return extended(scan::kUp);
    case KEY_PPAGE:
    case KEY_A3: return extended(scan::kPgUp);
    case KEY_LEFT: return extended(scan::kLeft);
    case KEY_RIGHT: return extended(scan::kRight);
    case KEY_END:
    case KEY_C1:
    case KEY_SELECT: return extended(scan::kEnd);
    case KEY_DOWN: return extended(scan::kDown);
    case KEY_NPAGE:
    case KEY_C3: return extended(scan::kPgDn);
    case KEY_IC: return extended(scan::kIns);
    case KEY_DC: return extended(scan::kDel);
    case KEY_BTAB: return extended(scan::kShiftTab);
    case KEY_BACKSPACE: return character(kBackspace);
    case KEY_ENTER: return character(kEnter);
    case kKeyCtrlLeft: return extended(scan::kCtrlLeft);
    case kKeyCtrlRight: return extended(scan::kCtrlRight);
    case kKeyCtrlEnd: return extended(scan::kCtrlEnd);
    case kKeyCtrlPageDown: return extended(scan::kCtrlPgDn);
    case kKeyCtrlHome: return extended(scan::kCtrlHome);
    case kKeyCtrlPageUp: return extended(scan::kCtrlPgUp);
    default: return std::nullopt;
  }
}

}  // namespace

std::optional<std::uint8_t> unicode_to_cp437(char32_t c) {
  if (c < 128) return static_cast<std::uint8_t>(c);
  // The glyphs of 1..31 and 127 are typed on no keyboard; only the upper half counts here.
  for (int code = 128; code < 256; ++code) {
    if (cp437_to_unicode(static_cast<std::uint8_t>(code)) == c)
      return static_cast<std::uint8_t>(code);
  }
  return std::nullopt;
}

// The flag decides how the value is read, because the ranges overlap: 259 is KEY_UP as a function
// key but the letter U+0103 as a character.
std::optional<KeyPress> decode_key(const TerminalKey& key) {
  if (!key.function_key) {
    if (key.alt) return alt_character(static_cast<char32_t>(key.value));
    return plain_character(static_cast<char32_t>(key.value));
  }
  // Function keys are handled before Alt is refused below, since they do have Alt codes.
  if (key.value >= KEY_F(1) && key.value <= KEY_F(60)) {
    return function_key_press(key.value - KEY_F0, key.alt);
  }
  if (key.alt) return std::nullopt;  // Alt with the cursor keys has no code the program uses
  return special_key(key.value);
}

// Motion is tested first because the button bits are then no press: code 32, a move with the left
// button held, is kMove and not kLeftDown. Bits 4, 8 and 16 are not looked at, so 16 still counts
// as the left button. Column and row are passed on as received.
std::optional<MouseReport> decode_mouse_report(int button_code, int column, int row, bool release) {
  constexpr int kMotion = 32;
  constexpr int kWheel = 64;
  int button = button_code & 3;
  if ((button_code & kMotion) != 0) return MouseReport{MouseAction::kMove, column, row};
  if ((button_code & kWheel) != 0) {
    if (release || button > 1) return std::nullopt;
    return MouseReport{button == 0 ? MouseAction::kWheelUp : MouseAction::kWheelDown, column, row};
  }
  if (button == 0) {
    return MouseReport{release ? MouseAction::kLeftUp : MouseAction::kLeftDown, column, row};
  }
  if (button == 2) {
    return MouseReport{release ? MouseAction::kRightUp : MouseAction::kRightDown, column, row};
  }
  return std::nullopt;  // the middle button, or a release that does not say which button
}

// The parameters come without the leading '<': "0;10;5" with final 'M' is the left button pressed
// at column 10, row 5, and with 'm' its release.
std::optional<MouseReport> decode_sgr_mouse_report(std::string_view parameters, char final) {
  if (final != 'M' && final != 'm') return std::nullopt;
  int numbers[3] = {};
  int count = 0;
  bool digit_seen = false;
  for (char c : parameters) {
    if (c == ';') {
      // count is the index of the number being read. Refusing a third separator keeps it within
      // the array, and a separator without digits before it is refused too.
      if (!digit_seen || ++count > 2) return std::nullopt;
      digit_seen = false;
    } else if (c >= '0' && c <= '9') {
      // Checked before multiplying, so a number reaches at most 1000009 and cannot overflow an
      // int.
      if (numbers[count] > 100000) return std::nullopt;
      numbers[count] = numbers[count] * 10 + (c - '0');
      digit_seen = true;
    } else {
      return std::nullopt;
    }
  }
  if (count != 2 || !digit_seen) return std::nullopt;
  return decode_mouse_report(numbers[0], numbers[1], numbers[2], final == 'm');
}

std::vector<KeySequence> extra_key_sequences() {
  struct KeyForms {
    int code;
    std::vector<const char*> forms;
  };
  const KeyForms kKeyForms[] = {
      {KEY_HOME, {"\033[1~", "\033[7~", "\033[H", "\033OH"}},
      {KEY_END, {"\033[4~", "\033[8~", "\033[F", "\033OF"}},
      {KEY_UP, {"\033[A", "\033OA"}},
      {KEY_DOWN, {"\033[B", "\033OB"}},
      {KEY_RIGHT, {"\033[C", "\033OC"}},
      {KEY_LEFT, {"\033[D", "\033OD"}},
      {KEY_IC, {"\033[2~"}},
      {KEY_DC, {"\033[3~"}},
      {KEY_PPAGE, {"\033[5~"}},
      {KEY_NPAGE, {"\033[6~"}},
      {KEY_BTAB, {"\033[Z"}},
      {KEY_ENTER, {"\033OM"}},
      {KEY_F(1), {"\033[[A"}},  // the Linux console's F1..F5
      {KEY_F(2), {"\033[[B"}},
      {KEY_F(3), {"\033[[C"}},
      {KEY_F(4), {"\033[[D"}},
      {KEY_F(5), {"\033[[E"}},
      {kKeyCtrlLeft, {"\033[1;5D", "\033Od"}},
      {kKeyCtrlRight, {"\033[1;5C", "\033Oc"}},
      {kKeyCtrlHome, {"\033[1;5H", "\033[7^"}},
      {kKeyCtrlEnd, {"\033[1;5F", "\033[8^"}},
      {kKeyCtrlPageUp, {"\033[5;5~", "\033[5^"}},
      {kKeyCtrlPageDown, {"\033[6;5~", "\033[6^"}},
  };
  std::vector<KeySequence> sequences;
  for (const KeyForms& key : kKeyForms) {
    for (const char* form : key.forms) sequences.push_back({form, key.code});
  }
  // F1..F12 in the VT220 and xterm forms, alone and with Shift (2), Alt (3) and Ctrl (5).
  static constexpr std::array<int, 12> kTildeNumbers = {11, 12, 13, 14, 15, 17,
                                                        18, 19, 20, 21, 23, 24};
  // The offsets must match the twelve-to-a-modifier numbering that function_key_press takes apart.
  // Ctrl-F5 is sent as "\033[15;5~" and stored as KEY_F(29), which comes back as modifier 2, key
  // 5.
  static constexpr std::array<std::pair<int, int>, 4> kModifiers = {
      {{1, 0}, {2, 12}, {5, 24}, {3, 48}}};  // xterm modifier number, curses F-key offset
  for (int key = 1; key <= 12; ++key) {
    for (auto [modifier, offset] : kModifiers) {
      int code = KEY_F(key + offset);
      std::string tilde = "\033[" + std::to_string(kTildeNumbers[key - 1]);
      if (modifier != 1) tilde += ";" + std::to_string(modifier);
      sequences.push_back({tilde + "~", code});
      // F1..F4 also have a form ending in P..S: F2 is "\033OQ", and with Ctrl "\033[1;5Q".
      if (key <= 4) {
        char final = static_cast<char>('P' + key - 1);
        // The std::string is needed: adding a char to a bare literal would move the pointer
        // instead of appending.
        std::string ss3 = modifier == 1 ? std::string("\033O") + final
                                        : "\033[1;" + std::to_string(modifier) + final;
        sequences.push_back({ss3, code});
      }
    }
  }
  return sequences;
}

// Curses has no constants for these keys, so they carry the program's own codes. The 5 in the
// names is xterm's modifier number for Ctrl.
std::vector<ExtendedKeyName> extended_key_names() {
  return {{"kLFT5", kKeyCtrlLeft}, {"kRIT5", kKeyCtrlRight},  {"kHOM5", kKeyCtrlHome},
          {"kEND5", kKeyCtrlEnd},  {"kPRV5", kKeyCtrlPageUp}, {"kNXT5", kKeyCtrlPageDown}};
}

std::vector<ExtendedKeyName> key_capability_names() {
  std::vector<ExtendedKeyName> names = {
      {"kcuu1", KEY_UP},      {"kcud1", KEY_DOWN}, {"kcub1", KEY_LEFT},  {"kcuf1", KEY_RIGHT},
      {"khome", KEY_HOME},    {"kend", KEY_END},   {"kpp", KEY_PPAGE},   {"knp", KEY_NPAGE},
      {"kich1", KEY_IC},      {"kdch1", KEY_DC},   {"kcbt", KEY_BTAB},   {"kent", KEY_ENTER},
      {"kbs", KEY_BACKSPACE}, {"ka1", KEY_A1},     {"ka3", KEY_A3},      {"kc1", KEY_C1},
      {"kc3", KEY_C3},        {"kfnd", KEY_FIND},  {"kslt", KEY_SELECT},
  };
  // Written out as literals, which last for the whole run, so the pointers stay valid after this
  // function returns.
  static const char* const kFunctionKeyNames[] = {
      "kf1",  "kf2",  "kf3",  "kf4",  "kf5",  "kf6",  "kf7",  "kf8",  "kf9",  "kf10",
      "kf11", "kf12", "kf13", "kf14", "kf15", "kf16", "kf17", "kf18", "kf19", "kf20",
      "kf21", "kf22", "kf23", "kf24", "kf25", "kf26", "kf27", "kf28", "kf29", "kf30",
      "kf31", "kf32", "kf33", "kf34", "kf35", "kf36", "kf37", "kf38", "kf39", "kf40",
      "kf41", "kf42", "kf43", "kf44", "kf45", "kf46", "kf47", "kf48", "kf49", "kf50",
      "kf51", "kf52", "kf53", "kf54", "kf55", "kf56", "kf57", "kf58", "kf59", "kf60"};
  // Names from kf13 on stand for the modified keys, as function_key_press counts them: kf13 is
  // Shift-F1.
  for (int number = 1; number <= 60; ++number) {
    names.push_back({kFunctionKeyNames[number - 1], KEY_F(number)});
  }
  return names;
}

std::vector<KeySequence> key_sequence_table(
    const std::function<std::string(const char*)>& capability) {
  std::vector<KeySequence> table;
  // Extended names first: where a terminal lists the same bytes under a standard name as well,
  // the key with Ctrl is meant.
  for (const ExtendedKeyName& key : extended_key_names()) {
    // An empty string means that the terminal has no such key, and it gets no entry.
    std::string sequence = capability(key.name);
    if (!sequence.empty()) table.push_back({sequence, key.code});
  }
  for (const ExtendedKeyName& key : key_capability_names()) {
    std::string sequence = capability(key.name);
    if (!sequence.empty()) table.push_back({sequence, key.code});
  }
  // These come last because InputDecoder keeps the first entry for a sequence: where the
  // terminal's description gives the same bytes another key, the description wins.
  for (KeySequence& extra : extra_key_sequences()) table.push_back(std::move(extra));
  return table;
}

}  // namespace olvarine::platform
