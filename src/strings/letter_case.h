// Comparing names without regard to case: the puzzle files' names, their endings (".OLP", ".ols")
// and the names a user types. Only the ASCII letters have a case here; every other byte, those of
// UTF-8 among them, matches only itself.
#pragma once

#include <string_view>

namespace olvarine::strings {

// "A".."Z" as "a".."z"; every other character as itself.
char fold_case(char c);

// True when both texts have the same length and match character by character, letters in either
// case.
bool same_ignoring_case(std::string_view a, std::string_view b);

// True when the text ends with `ending`, letters in either case; every text ends with "".
bool ends_with_ignoring_case(std::string_view text, std::string_view ending);

}  // namespace olvarine::strings
