/*
 * Gives a long text out one part at a time and words how a save ended. A new reading is cut into
 * parts and kept with its key, and pressing the same key again walks through what is left.
 */
#include "play/spoken_line.h"

#include "board/board_speech.h"
#include "screen/key_codes.h"

namespace olvarine::play {
namespace {

// Counts on the function keys having consecutive codes: kF1 + 2 gives "F3".
std::string key_name(std::uint8_t key) { return "F" + std::to_string(key - screen::kF1 + 1); }

}  // namespace

bool is_reading_key(std::uint8_t key) {
  return key == screen::kF3 || key == screen::kF4 || key == screen::kF8;
}

std::string SpokenLine::start(std::uint8_t key, std::string_view text) {
  key_ = key;
  parts_ = board::reading_parts(text, key_name(key));
  // Part 0 is returned right here, so the next press goes on at part 1.
  next_ = 1;
  return parts_.front();
}

std::string SpokenLine::next_or_start(std::uint8_t key, std::string_view text) {
  // While parts are left, the text passed in is ignored; once they run out, it starts a new
  // reading.
  if (key == key_ && next_ < parts_.size()) return parts_[next_++];
  return start(key, text);
}

std::string save_sentence(SaveOutcome outcome) {
  switch (outcome) {
    case SaveOutcome::kSaved: return "Position saved.";
    case SaveOutcome::kSavedInOwnFolder:
      return "Position saved in your own folder: this file is read-only.";
    case SaveOutcome::kOwnFolderRefused:
      return "Position not saved: this file is read-only and your own folder cannot take it.";
    case SaveOutcome::kNoOwnFolder:
      return "Position not saved: this file is read-only and you have no folder of your own.";
    case SaveOutcome::kChangedElsewhere:
      return "Position not saved: this file was changed elsewhere.";
    case SaveOutcome::kNoFile: return "Position not saved: no file is open.";
  }
  return "";
}

}  // namespace olvarine::play
