#include "platform/terminal/input_decoder.h"

#include <algorithm>

#include "platform/key_codes.h"

namespace olvarine::platform {
namespace {

constexpr char kEscape = '\033';
constexpr std::size_t kOldMouseReportLength = 6;  // ESC [ M and three bytes

bool is_parameter_byte(unsigned char c) { return c >= 0x20 && c <= 0x3F; }
bool is_final_byte(unsigned char c) { return c >= 0x40 && c <= 0x7E; }

}  // namespace

InputDecoder::InputDecoder(const std::vector<KeySequence>& sequences, bool utf8) : utf8_(utf8) {
  for (const KeySequence& key : sequences) {
    // Only sequences that begin with Esc: a key whose terminfo entry is a single control
    // character (Backspace as ^H or DEL) gives the same code as that character read plainly.
    if (key.sequence.size() >= 2 && key.sequence[0] == kEscape) {
      sequences_.emplace(key.sequence, key.code);
    }
  }
}

void InputDecoder::feed(std::uint8_t byte, Millis time) {
  // What waited for its rest longer than it may is settled before the new byte joins it.
  if (!buffer_.empty() && time >= last_byte_time_ + kSequenceWait) settle_buffer(true);
  buffer_ += static_cast<char>(byte);
  last_byte_time_ = time;
  settle_buffer(false);
}

void InputDecoder::feed(std::string_view bytes, Millis time) {
  for (char c : bytes) feed(static_cast<std::uint8_t>(c), time);
}

std::optional<DecodedInput> InputDecoder::next(Millis now) {
  if (decoded_.empty() && !buffer_.empty() && now >= last_byte_time_ + kSequenceWait) {
    settle_buffer(true);
  }
  if (decoded_.empty()) return std::nullopt;
  DecodedInput input = decoded_.front();
  decoded_.pop_front();
  return input;
}

std::optional<Millis> InputDecoder::settle_time() const {
  if (buffer_.empty()) return std::nullopt;
  return last_byte_time_ + kSequenceWait;
}

InputDecoder::TableMatch InputDecoder::match_table(std::string_view bytes) const {
  TableMatch match;
  auto at = sequences_.lower_bound(bytes);
  if (at != sequences_.end() && at->first.size() > bytes.size() &&
      std::string_view(at->first).substr(0, bytes.size()) == bytes) {
    match.may_grow = true;
  }
  for (std::size_t length = 2; length <= bytes.size(); ++length) {
    auto found = sequences_.find(bytes.substr(0, length));
    if (found != sequences_.end()) {
      match.length = length;
      match.code = found->second;
    }
  }
  return match;
}

void InputDecoder::settle_buffer(bool settle) {
  while (!buffer_.empty()) {
    std::size_t used = decode_front(buffer_, settle);
    if (used == 0) return;
    buffer_.erase(0, std::min(used, buffer_.size()));
  }
}

void InputDecoder::emit_key(int value, bool function_key, bool alt) {
  if (std::optional<KeyPress> key = decode_key({value, function_key, alt})) {
    decoded_.push_back(*key);
  }
}

std::pair<long, std::size_t> InputDecoder::read_character(std::string_view bytes,
                                                          bool settle) const {
  auto lead = static_cast<unsigned char>(bytes[0]);
  if (!utf8_ || lead < 0x80) return {lead, 1};
  std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  if (lead < 0xC2 || lead > 0xF4) return {-1, 1};  // not the start of a character
  long value = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= bytes.size()) return {-1, settle ? bytes.size() : 0};
    auto next = static_cast<unsigned char>(bytes[i]);
    if ((next & 0xC0) != 0x80) return {-1, i};  // broken off: the next byte starts afresh
    value = (value << 6) | (next & 0x3F);
  }
  // Overlong forms, surrogates and values past Unicode are no characters.
  static constexpr long kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    return {-1, length};
  }
  return {value, length};
}

std::size_t InputDecoder::decode_front(std::string_view bytes, bool settle) {
  if (bytes[0] == kEscape) return decode_escape(bytes, settle);
  auto [character, length] = read_character(bytes, settle);
  if (length > 0 && character >= 0) emit_key(static_cast<int>(character), false, false);
  return length;
}

// Esc followed at once by another key is that key with Alt; Esc alone, or before another Esc, is
// Esc. Escape sequences of keys the terminal has are those keys; other control sequences are read
// to their end and dropped, except mouse reports.
std::size_t InputDecoder::decode_escape(std::string_view bytes, bool settle) {
  TableMatch match = match_table(bytes);
  if (match.may_grow && !settle) return 0;
  if (match.length > 0) {
    emit_key(match.code, true, false);
    return match.length;
  }
  if (bytes.size() == 1) {
    if (!settle) return 0;
    emit_key(kEsc, false, false);
    return 1;
  }
  const char second = bytes[1];
  if (second == kEscape) {
    // Esc before a key's sequence is Alt with that key, where the key has an Alt form.
    TableMatch after = match_table(bytes.substr(1));
    if (after.may_grow && !settle) return 0;
    if (after.length > 0 && decode_key({after.code, true, true})) {
      emit_key(after.code, true, true);
      return 1 + after.length;
    }
    emit_key(kEsc, false, false);
    return 1;  // the second Esc starts again
  }
  if (second == '[') return decode_control_sequence(bytes, settle);
  if (second == 'O') {
    if (bytes.size() < 3) {
      if (!settle) return 0;
      emit_key('O', false, true);  // nothing came after it: Alt-O
      return 2;
    }
    if (bytes[2] == kEscape) {
      emit_key('O', false, true);
      return 2;
    }
    return 3;  // a key in the SS3 form that the terminal does not list: dropped
  }
  auto [character, length] = read_character(bytes.substr(1), settle);
  if (length == 0) return 0;
  if (character >= 0 && decode_key({static_cast<int>(character), false, true})) {
    emit_key(static_cast<int>(character), false, true);
    return 1 + length;
  }
  emit_key(kEsc, false, false);
  return 1;  // the character after it is read on its own
}

// The rest of ESC [ up to its final byte: parameters and intermediates 0x20..0x3F, then one byte
// 0x40..0x7E. A sequence broken off by another byte, or too long, is dropped.
std::size_t InputDecoder::decode_control_sequence(std::string_view bytes, bool settle) {
  for (std::size_t i = 2; i < bytes.size(); ++i) {
    auto c = static_cast<unsigned char>(bytes[i]);
    if (is_final_byte(c)) {
      std::string_view body = bytes.substr(2, i - 2);
      if (body.empty() && c == 'M') return decode_old_mouse_report(bytes, settle);
      if (!body.empty() && body[0] == '<') {
        if (std::optional<MouseReport> report =
                decode_sgr_mouse_report(body.substr(1), static_cast<char>(c))) {
          decoded_.push_back(*report);
        }
      }
      return i + 1;
    }
    if (!is_parameter_byte(c)) return c == static_cast<unsigned char>(kEscape) ? i : i + 1;
    if (i - 2 >= kLongestSequence) return i;
  }
  return settle ? bytes.size() : 0;
}

// The older report: ESC [ M and three bytes, each 32 more than the button code, column and row.
std::size_t InputDecoder::decode_old_mouse_report(std::string_view bytes, bool settle) {
  int values[3];
  for (std::size_t i = 0; i < 3; ++i) {
    if (3 + i >= bytes.size()) return settle ? bytes.size() : 0;
    int value = static_cast<unsigned char>(bytes[3 + i]);
    if (value < 32) return 3 + i + 1;
    values[i] = value - 32;
  }
  if ((values[0] & (3 | 32 | 64)) == 3) {  // a release, without saying of which button
    decoded_.push_back(MouseReport{MouseAction::kLeftUp, values[1], values[2]});
    decoded_.push_back(MouseReport{MouseAction::kRightUp, values[1], values[2]});
  } else if (std::optional<MouseReport> report =
                 decode_mouse_report(values[0], values[1], values[2], false)) {
    decoded_.push_back(*report);
  }
  return kOldMouseReportLength;
}

}  // namespace olvarine::platform
