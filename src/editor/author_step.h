// The author step of puzzle file editing: the author's name, kept in the source file's header
// record, entered or edited before anything else.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "editor/puzzle_entry.h"

namespace olvarine::program {
struct Program;
}

namespace olvarine::editor {

inline constexpr std::string_view kAuthorHeading = "Enter or edit the Author's name. ";
inline constexpr std::string_view kAuthorKeys = "Press F10 to continue or Esc to quit";
inline constexpr std::string_view kAuthorLabel = "Author's Name : ";
inline constexpr int kAuthorNameCapacity = 25;

// On the open source file: shows the name from the header record in a field, which only F10
// accepts (a blank name gets entry message 4 and is edited again). The accepted name, without its
// trailing blanks, is returned and becomes the header record's description, and record 0 is
// written; the file is then reopened at record 1. None when the author left with Esc: nothing is
// written.
std::optional<std::string> author_step(program::Program& program);

}  // namespace olvarine::editor
