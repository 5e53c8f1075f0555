#include "cli/word_list.h"

#include <algorithm>
#include <cstring>

#include "cli/error_report.h"
#include "cli/line_reader.h"
#include "platform/regular_file.h"

namespace olvarine::cli {
namespace {

// Longer words cannot stand in a row of the board, which is at most 30 columns wide.
constexpr std::size_t kLongestWord = 30;

// Lower-case letters and apostrophes, with at least one letter: anything else (a capital, a
// digit, an accented letter) cannot be a word of a board, whose letters are A to Z.
bool counts_as_word(std::string_view entry) {
  if (entry.empty() || entry.size() > kLongestWord) return false;
  bool has_letter = false;
  for (char c : entry) {
    if (c >= 'a' && c <= 'z') {
      has_letter = true;
    } else if (c != '\'') {
      return false;
    }
  }
  if (entry.size() == 1) return entry == "a" || entry == "i";
  return has_letter;
}

// Sorts the words of one length, kept one after the other, in place and without a second copy:
// a word list may be large, and its words are what the check holds most of.
void sort_in_place(std::string& words, std::size_t width) {
  const std::size_t count = words.size() / width;
  const auto at = [&](std::size_t i) { return words.data() + i * width; };
  const auto less = [&](std::size_t a, std::size_t b) {
    return std::memcmp(at(a), at(b), width) < 0;
  };
  const auto swap = [&](std::size_t a, std::size_t b) {
    std::swap_ranges(at(a), at(a) + width, at(b));
  };
  const auto sift_down = [&](std::size_t root, std::size_t end) {
    for (std::size_t child = 2 * root + 1; child < end; root = child, child = 2 * root + 1) {
      if (child + 1 < end && less(child, child + 1)) ++child;
      if (!less(root, child)) return;
      swap(root, child);
    }
  };
  for (std::size_t i = count / 2; i-- > 0;) sift_down(i, count);
  for (std::size_t end = count; end > 1; --end) {
    swap(0, end - 1);
    sift_down(0, end - 1);
  }
  std::size_t kept = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (kept > 0 && std::memcmp(at(kept - 1), at(i), width) == 0) continue;
    if (kept != i) std::memcpy(at(kept), at(i), width);
    ++kept;
  }
  // Not shrunk to fit: that would copy the words once more, at the moment they take the most.
  words.resize(kept * width);
}

}  // namespace

// Gathers the words in two passes over the text: the first counts the words of each length, so
// that the second puts them where they will stay, with no copy made as a group grows.
class WordList::Builder {
 public:
  Builder() : by_length_(kLongestWord + 1), sizes_(kLongestWord + 1) {}

  void count(std::string_view entry) {
    if (std::optional<std::string_view> word = word_of(entry)) sizes_[word->size()] += word->size();
  }

  void reserve() {
    for (std::size_t n = 1; n < by_length_.size(); ++n) by_length_[n].reserve(sizes_[n]);
  }

  void add(std::string_view entry) {
    std::optional<std::string_view> word = word_of(entry);
    if (!word) return;
    std::string& group = by_length_[word->size()];
    for (char c : *word) group += c == '\'' ? c : static_cast<char>(c - 'a' + 'A');
  }

  WordList finish() {
    WordList list;
    for (std::size_t n = 1; n < by_length_.size(); ++n) sort_in_place(by_length_[n], n);
    list.by_length_ = std::move(by_length_);
    return list;
  }

 private:
  static std::optional<std::string_view> word_of(std::string_view entry) {
    if (!entry.empty() && entry.back() == '\r') entry.remove_suffix(1);
    if (!counts_as_word(entry)) return std::nullopt;
    return entry;
  }

  std::vector<std::string> by_length_;
  std::vector<std::size_t> sizes_;
};

namespace {

// One pass over the file's lines, each given to `take`; false, with the error, when the file
// cannot be read or is larger than a word list may be.
template <typename Take>
bool read_lines(const std::string& path, platform::FileReader& file, std::string& error,
                Take take) {
  const auto too_large = [&](std::int64_t size) {
    error = path + ": " + std::to_string(size) +
            " bytes or more, larger than a word list may be (" +
            std::to_string(kMostWordListBytes / (1024 * 1024)) + " MiB)";
    return false;
  };
  if (file.size() > kMostWordListBytes) return too_large(file.size());
  LineReader lines(file);
  std::string_view line;
  for (;;) {
    LineReader::Next next = lines.next(line);
    // Read as a stream: a file that grows while it is read is stopped at the bound too.
    if (lines.bytes_read() > kMostWordListBytes) return too_large(lines.bytes_read());
    if (next == LineReader::Next::kEnd) return true;
    if (next == LineReader::Next::kFailed) {
      error = path + ": " + std::strerror(lines.error_number());
      return false;
    }
    // A line too long for a word is no word.
    if (next == LineReader::Next::kLine) take(line);
  }
}

}  // namespace

std::optional<WordList> WordList::load(const std::string& path, std::string& error) {
  platform::FileReader file(path);
  if (!file.is_open()) {
    error = path + ": " + describe_open_failure(file.error_number(), "a word list");
    return std::nullopt;
  }
  Builder builder;
  if (!read_lines(path, file, error, [&](std::string_view line) { builder.count(line); })) {
    return std::nullopt;
  }
  builder.reserve();
  if (!file.rewind()) {
    error = path + ": " + std::strerror(file.error_number());
    return std::nullopt;
  }
  if (!read_lines(path, file, error, [&](std::string_view line) { builder.add(line); })) {
    return std::nullopt;
  }
  return builder.finish();
}

WordList WordList::from_text(std::string_view text) {
  Builder builder;
  const auto each_line = [&](auto take) {
    for (std::size_t start = 0; start < text.size();) {
      std::size_t end = text.find('\n', start);
      if (end == std::string_view::npos) end = text.size();
      take(text.substr(start, end - start));
      start = end + 1;
    }
  };
  each_line([&](std::string_view line) { builder.count(line); });
  builder.reserve();
  each_line([&](std::string_view line) { builder.add(line); });
  return builder.finish();
}

std::string_view WordList::words_of_length(std::size_t length) const {
  if (length >= by_length_.size()) return {};
  return by_length_[length];
}

std::size_t WordList::count_of_length(std::size_t length) const {
  return length == 0 ? 0 : words_of_length(length).size() / length;
}

bool WordList::contains(std::string_view word) const {
  std::size_t n = word.size();
  std::string_view words = words_of_length(n);
  std::size_t low = 0;
  std::size_t high = count_of_length(n);
  while (low < high) {
    std::size_t middle = (low + high) / 2;
    std::string_view candidate = words.substr(middle * n, n);
    if (candidate == word) return true;
    if (candidate < word) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return false;
}

std::size_t WordList::size() const {
  std::size_t total = 0;
  for (std::size_t n = 1; n < by_length_.size(); ++n) total += count_of_length(n);
  return total;
}

}  // namespace olvarine::cli
