// Turning the bytes a terminal sends into keys as the PC keyboard gives them and into mouse
// reports. The decoder knows nothing of the terminal itself: it is fed bytes with the time each
// arrived, and the console asks it for what those bytes give at a time of its clock. Whether an Esc
// stands alone or starts a sequence (Alt with a key, a function key, a mouse report) is decided by
// that clock: the rest of a sequence must follow within kSequenceWait of the byte before it.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/console.h"
#include "platform/terminal/key_decoding.h"

namespace olvarine::platform {

// How long the rest of an escape sequence may take to arrive once it has begun; an Esc with nothing
// after it for this long is the Esc key.
inline constexpr Millis kSequenceWait = 25;
// The longest control sequence read; a longer one is dropped.
inline constexpr std::size_t kLongestSequence = 32;

using DecodedInput = std::variant<KeyPress, MouseReport>;

class InputDecoder {
 public:
  // `sequences`: the escape sequences of the terminal's keys, each with its key code (curses
  // numbering, see key_decoding.h); where one sequence is listed twice the first counts.
  // `utf8`: whether the terminal sends characters in UTF-8 (otherwise one byte is one character,
  // as in ISO 8859-1).
  InputDecoder(const std::vector<KeySequence>& sequences, bool utf8);

  // One byte, or several, that arrived at `time`.
  void feed(std::uint8_t byte, Millis time);
  void feed(std::string_view bytes, Millis time);

  // The next key or mouse report the bytes give by `now`: a sequence begun before and not finished
  // within its wait is settled first. Nothing when no input is complete yet.
  std::optional<DecodedInput> next(Millis now);

  // The time by which a begun sequence is settled, when one is waiting for its rest.
  std::optional<Millis> settle_time() const;

 private:
  struct TableMatch {
    std::size_t length = 0;  // the longest listed sequence the bytes begin with (0: none)
    int code = 0;
    bool may_grow = false;  // the bytes are the beginning of a longer listed sequence
  };
  TableMatch match_table(std::string_view bytes) const;
  void settle_buffer(bool settle);
  // Decodes what the buffer begins with; returns the bytes used, 0 when more must come first.
  std::size_t decode_front(std::string_view bytes, bool settle);
  std::size_t decode_escape(std::string_view bytes, bool settle);
  std::size_t decode_control_sequence(std::string_view bytes, bool settle);
  std::size_t decode_old_mouse_report(std::string_view bytes, bool settle);
  // A character at the front of the bytes: its code point and length, 0 length when more must
  // come, a negative code point for bytes that are no character (they are dropped).
  std::pair<long, std::size_t> read_character(std::string_view bytes, bool settle) const;
  void emit_key(int value, bool function_key, bool alt);

  std::map<std::string, int, std::less<>> sequences_;
  bool utf8_;
  std::string buffer_;
  Millis last_byte_time_ = 0;
  std::deque<DecodedInput> decoded_;
};

}  // namespace olvarine::platform
