// The word list the readings of a board are checked against: one word a line, of which only the
// entries written all in lower case count (names and abbreviations do not), and of the one-letter
// words only A and I. The list keeps its words alone, in upper case, grouped by length and first
// two characters, so that the words a board's column letters allow are found without looking at
// the others. The words keep the order of the text: a list need not be sorted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace olvarine::readings {

inline constexpr const char* kDefaultWordList = "/usr/share/dict/words";
// The largest word list read, in bytes: many times the largest English lists, and small enough
// that the words kept stay well within what the check may take of memory.
inline constexpr std::int64_t kMostWordListBytes = 32 * 1024 * 1024;

// Words of one length and beginning, back to back in the list's store.
class WordRange {
 public:
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::string_view;

    Iterator() = default;
    Iterator(const char* at, std::size_t length) : at_(at), length_(length) {}
    std::string_view operator*() const { return {at_, length_}; }
    Iterator& operator++() {
      at_ += length_;
      return *this;
    }
    bool operator==(const Iterator& other) const { return at_ == other.at_; }

    Iterator operator++(int) {
      Iterator before = *this;
      at_ += length_;
      return before;
    }

   private:
    const char* at_ = nullptr;
    std::size_t length_ = 0;
  };

  WordRange() = default;
  WordRange(const char* first, const char* last, std::size_t length)
      : first_(first), last_(last), length_(length) {}

  std::size_t size() const {
    return length_ == 0 ? 0 : static_cast<std::size_t>(last_ - first_) / length_;
  }
  bool empty() const { return first_ == last_; }
  Iterator begin() const { return {first_, length_}; }
  Iterator end() const { return {last_, length_}; }

 private:
  const char* first_ = nullptr;
  const char* last_ = nullptr;
  std::size_t length_ = 0;
};

class WordList {
 public:
  // Reads the list, which must be a regular file of at most kMostWordListBytes; nothing when it
  // cannot be read (error then says why).
  static std::optional<WordList> load(const std::string& path, std::string& error);
  // The same from text already in memory, of which the whole lines in the first 128 MiB count.
  static WordList from_text(std::string_view text);

  // The words of this length that begin with `beginning` (one or two characters, upper-case
  // letters or apostrophes; two only for words of two characters or more): in the order of their
  // second characters, and in the list's own order among those with the same. A word that the
  // list repeats comes as often.
  WordRange words_beginning_with(std::size_t length, std::string_view beginning) const;
  // Whether the word (upper case, apostrophes as they stand) is in the list.
  bool contains(std::string_view word) const;
  // How many different words the list holds.
  std::size_t size() const;

 private:
  WordList() = default;
  // The list of the words of the text, read by look(read, context), which runs read(context) and
  // says whether it ran to its end; nothing when it did not.
  static std::optional<WordList> indexed(const char* text, std::size_t size,
                                         bool (*look)(void (*read)(void*), void* context));

  // The words in upper case, grouped by their length and first two characters, the groups in
  // that order, the words of a group back to back in the list's order.
  std::unique_ptr<char[]> words_;
  // Where each group begins in words_, and after the last where they end.
  std::vector<std::uint32_t> group_starts_;
};

}  // namespace olvarine::readings
