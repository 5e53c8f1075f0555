// The reader mode's line in play: the sentence after each key, and the readings that F3 (the line
// in full), F4 (the cursor's row) and F8 (the letters left in every column) give in parts. A part
// that does not end its reading names the key that gives the next one; pressing that key again
// gives it, and any other key ends the reading. A short line too long for the row goes on with F3
// in the same way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace olvarine::play {

// The keys that read in the reader mode, where play otherwise does nothing with them.
bool is_reading_key(std::uint8_t key);

class SpokenLine {
 public:
  // The first part of a new reading given with this key; the rest wait for the key.
  std::string start(std::uint8_t key, std::string_view text);
  // The next part of the reading in progress when it was given with this key and has parts left;
  // otherwise the first part of the text as a new reading.
  std::string next_or_start(std::uint8_t key, std::string_view text);

 private:
  std::uint8_t key_ = 0;
  std::vector<std::string> parts_;
  std::size_t next_ = 0;
};

// How F9 ended: the position saved in the play file or in the player's own folder, or why not.
enum class SaveOutcome {
  kSaved,
  kSavedInOwnFolder,
  kOwnFolderRefused,
  kNoOwnFolder,
  kChangedElsewhere,
  kNoFile,
};
std::string save_sentence(SaveOutcome outcome);

}  // namespace olvarine::play
