// Turning the keys a terminal sends into keys as the PC keyboard gives them. The terminal's bytes
// are read raw and matched by the input decoder against a table of key sequences (the terminal's
// terminfo entry and the common forms it may leave out), each standing for a key code in curses'
// numbering (KEY_UP, KEY_F(n)); this file holds that table and the mapping of codes to PC keys.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"

namespace olvarine::platform {

// Key codes of our own, in the key sequence table beside curses' KEY_ codes, for keys that terminfo
// knows only under extended names (Ctrl with the cursor keys); far above any code of curses.
inline constexpr int kKeyCtrlLeft = 0x3000;
inline constexpr int kKeyCtrlRight = 0x3001;
inline constexpr int kKeyCtrlHome = 0x3002;
inline constexpr int kKeyCtrlEnd = 0x3003;
inline constexpr int kKeyCtrlPageUp = 0x3004;
inline constexpr int kKeyCtrlPageDown = 0x3005;

// One key as the input decoder found it: a key code of the sequence table (KEY_..., or one of ours
// above) or a character (a Unicode code point), and whether Esc came just before it (Alt held
// down).
struct TerminalKey {
  int value = 0;
  bool function_key = false;
  bool alt = false;
};

// The PC key for a terminal key, or nothing for a key the PC keyboard has no code for.
std::optional<KeyPress> decode_key(const TerminalKey& key);

// A mouse report from the terminal: what happened, and the terminal cell (from 1) of the pointer.
struct MouseReport {
  MouseAction action;
  int column;
  int row;
  bool operator==(const MouseReport&) const = default;
};

// A report with its button code (low bits the button, 32 motion, 64 the wheel), cell, and whether
// it tells of a release; nothing for what the program does not use (the middle button).
std::optional<MouseReport> decode_mouse_report(int button_code, int column, int row, bool release);

// A report in the SGR form ESC [ < b ; x ; y M (m for a release): `parameters` is "b;x;y".
std::optional<MouseReport> decode_sgr_mouse_report(std::string_view parameters, char final);

// The code page 437 character that shows this Unicode character, or nothing.
std::optional<std::uint8_t> unicode_to_cp437(char32_t character);

// Escape sequences that terminals send for keys their terminfo entries may not list, each with the
// key code it stands for.
struct KeySequence {
  std::string sequence;
  int code;
};
std::vector<KeySequence> extra_key_sequences();

// Extended terminfo key names with the code of ours that each stands for.
struct ExtendedKeyName {
  const char* name;
  int code;
};
std::vector<ExtendedKeyName> extended_key_names();

// The terminfo key capabilities the program has a key for, each with its curses key code.
std::vector<ExtendedKeyName> key_capability_names();

// Every escape sequence the terminal's keys send, with its key code: the terminal's own key
// capabilities (`capability` gives a capability's string, empty where the terminal has none), the
// extended names standing in before them, and the extra forms where the terminal lists nothing else
// for those bytes.
std::vector<KeySequence> key_sequence_table(
    const std::function<std::string(const char*)>& capability);

}  // namespace olvarine::platform
