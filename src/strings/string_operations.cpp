/*
 * Small text helpers that count in bytes, so a width matches the screen for one-byte characters.
 * The two padding functions and centre_in_width return exactly the width asked for, cutting or
 * filling as needed. upper_case changes its argument in place; the others return a new value.
 */
#include "strings/string_operations.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace olvarine::strings {

namespace {

// A negative width asks for nothing.
std::size_t width_in_characters(int width) {
  // Cast directly, -1 would become the largest size and the fill would throw.
  return width < 0 ? 0 : static_cast<std::size_t>(width);
}

}  // namespace

std::string remove_spaces(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  std::copy_if(text.begin(), text.end(), std::back_inserter(result),
               [](char character) { return character != ' '; });
  return result;
}

std::string collapse_doubles(std::string_view text, char c) {
  std::string result;
  result.reserve(text.size());
  for (char character : text) {
    // The comparison is with what has been kept so far, so a run of any length shrinks to one:
    // "a---b" with '-' gives "a-b".
    if (character == c && !result.empty() && result.back() == c) continue;
    result.push_back(character);
  }
  return result;
}

std::string pad_right(std::string_view text, int width, char c) {
  std::size_t w = width_in_characters(width);
  if (text.size() >= w) return std::string(text.substr(0, w));
  std::string result(text);
  result.append(w - text.size(), c);
  return result;
}

std::string pad_left(std::string_view text, int width, char c) {
  std::size_t w = width_in_characters(width);
  // A long text loses its front here but its end in pad_right: "12345" at width 3 gives "345" here
  // and "123" there.
  if (text.size() >= w) return std::string(text.substr(text.size() - w));
  std::string result(w - text.size(), c);
  result.append(text);
  return result;
}

std::string centre_in_width(std::string_view text, int width, char c) {
  std::size_t w = width_in_characters(width);
  if (text.size() >= w) return std::string(text.substr(0, w));
  std::string result(w, c);
  // An odd blank left over goes to the right: 20 characters in 27 get 3 before and 4 after.
  std::size_t before = (w - text.size()) / 2;
  std::copy(text.begin(), text.end(), result.begin() + static_cast<std::ptrdiff_t>(before));
  return result;
}

void upper_case(std::string& text) {
  for (char& character : text) {
    if (character >= 'a' && character <= 'z') character = static_cast<char>(character - 'a' + 'A');
  }
}

std::string trim_right(std::string_view text, char c) {
  std::size_t end = text.find_last_not_of(c);
  // A text that is empty or holds nothing but c gives an empty string.
  return std::string(end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1));
}

bool is_blank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

std::string number_to_text(std::int16_t number, int width) {
  std::string digits = std::to_string(number);
  // A number wider than the field is kept whole, not cut: -12345 at width 3 still gives six
  // characters.
  if (static_cast<int>(digits.size()) < width) {
    digits.insert(0, static_cast<std::size_t>(width) - digits.size(), ' ');
  }
  return digits;
}

std::string repeat_character(char c, int n) {
  constexpr int kLongest = 80;
  if (n <= 0) return {};
  if (n > kLongest) return std::string(1, c);
  return std::string(static_cast<std::size_t>(n), c);
}

}  // namespace olvarine::strings
