// The word list the readings of a board are checked against: one word a line, of which only the
// entries written all in lower case count (names and abbreviations do not), and of the one-letter
// words only A and I. Words are kept in upper case, grouped by length, each group sorted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace olvarine::cli {

inline constexpr const char* kDefaultWordList = "/usr/share/dict/words";
// The largest word list read, in bytes: many times the largest English lists, and small enough
// that the words kept stay well within what the check may take of memory.
inline constexpr std::int64_t kMostWordListBytes = 32 * 1024 * 1024;

class WordList {
 public:
  // Reads the list, which must be a regular file of at most kMostWordListBytes; nothing when it
  // cannot be read (error then says why, in a line that begins with the file's name).
  static std::optional<WordList> load(const std::string& path, std::string& error);
  // The same from text already in memory.
  static WordList from_text(std::string_view text);

  // The words of this length, upper case, one after the other with no separator.
  std::string_view words_of_length(std::size_t length) const;
  std::size_t count_of_length(std::size_t length) const;
  // Whether the word (upper case, apostrophes as they stand) is in the list.
  bool contains(std::string_view word) const;
  std::size_t size() const;

 private:
  class Builder;
  std::vector<std::string> by_length_;  // by_length_[n]: the words of n characters, concatenated
};

}  // namespace olvarine::cli
