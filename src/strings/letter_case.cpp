/*
 * Compares texts byte by byte after folding A to Z, without asking the locale.
 */
#include "strings/letter_case.h"

#include <cstddef>

namespace olvarine::strings {

char fold_case(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (fold_case(a[i]) != fold_case(b[i])) return false;
  }
  return true;
}

bool ends_with_ignoring_case(std::string_view text, std::string_view ending) {
  // The length test must come first: with a longer ending the subtraction would wrap round and
  // substr would throw.
  return text.size() >= ending.size() &&
         same_ignoring_case(text.substr(text.size() - ending.size()), ending);
}

}  // namespace olvarine::strings
