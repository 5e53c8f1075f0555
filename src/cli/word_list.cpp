#include "cli/word_list.h"

#include <algorithm>

#include "cli/file_reading.h"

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

}  // namespace

std::optional<WordList> WordList::load(const std::string& path, std::string& error) {
  FileBytes file = read_file(path);
  if (file.outcome != FileReading::kRead) {
    error = "cannot read the word list " + path;
    return std::nullopt;
  }
  return from_text(file.bytes);
}

WordList WordList::from_text(std::string_view text) {
  std::vector<std::vector<std::string>> groups(kLongestWord + 1);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view entry = text.substr(start, end - start);
    if (!entry.empty() && entry.back() == '\r') entry.remove_suffix(1);
    if (counts_as_word(entry)) {
      std::string word(entry);
      for (char& c : word) {
        if (c != '\'') c = static_cast<char>(c - 'a' + 'A');
      }
      groups[word.size()].push_back(std::move(word));
    }
    start = end + 1;
  }
  WordList list;
  list.by_length_.resize(groups.size());
  for (std::size_t n = 0; n < groups.size(); ++n) {
    std::sort(groups[n].begin(), groups[n].end());
    groups[n].erase(std::unique(groups[n].begin(), groups[n].end()), groups[n].end());
    list.by_length_[n].reserve(groups[n].size() * n);
    for (const std::string& word : groups[n]) list.by_length_[n] += word;
  }
  return list;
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
