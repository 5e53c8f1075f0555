/*
 * Returns cleaned-up or fixed-width copies of texts, byte by byte; the three padding functions
 * share one width conversion and cut a text that is too long, so their results have exactly the
 * width asked for.
 */
#include "layout/string_operations.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace olvarine::layout {

namespace {

// A negative width asks for nothing.
std::size_t width_in_characters(int width) {
  // Cast directly, -1 would become the largest size_t and the padding would ask for a string that
  // long.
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
    // Compares with the last character kept, so a run of any length shrinks in one pass.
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
  // The size test keeps this offset from wrapping: "abcde" at width 3 starts at 2, giving "cde".
  if (text.size() >= w) return std::string(text.substr(text.size() - w));
  std::string result(w - text.size(), c);
  result.append(text);
  return result;
}

std::string centre_in_width(std::string_view text, int width, char c) {
  std::size_t w = width_in_characters(width);
  if (text.size() >= w) return std::string(text.substr(0, w));
  std::string result(w, c);
  // Five characters in width 10 get 5 / 2 = 2 fills before and 3 after.
  std::size_t before = (w - text.size()) / 2;
  std::copy(text.begin(), text.end(), result.begin() + static_cast<std::ptrdiff_t>(before));
  return result;
}

void upper_case(std::string& text) {
  for (char& character : text) {
    // The range test ignores the locale, so bytes outside ASCII stay unchanged.
    if (character >= 'a' && character <= 'z') character = static_cast<char>(character - 'a' + 'A');
  }
}

}  // namespace olvarine::layout
