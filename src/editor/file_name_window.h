// Asking the author for the source file to edit: a name typed into a small window, or, on an empty
// line, one chosen from the source files in the directory.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "screen/screen.h"

namespace olvarine::editor {

inline constexpr std::string_view kSourceFileWildcard = "*.ols";
inline constexpr std::string_view kEditorSourceExtension = ".ols";
inline constexpr std::string_view kFileNameLine1 = "  Enter filename : ";
inline constexpr std::string_view kFileNameLineDirectory = " or press <ENTER> for directory";
inline constexpr std::string_view kFileNameLineReturn = "    or press <ENTER> to Return";

// The file name's capacity, extension included. The base name before the ".ols" the editor puts
// after it has room for the rest.
inline constexpr std::size_t kFileNameCapacity = 15;
inline constexpr std::size_t kBaseNameCapacity = kFileNameCapacity - 4;

// Whether a typed line may take the character c next: the base (up to the first ".") stays
// within kBaseNameCapacity and is not empty, and the whole line stays within kFileNameCapacity,
// so that the name the author sees before the "." is the one used.
bool line_takes(std::string_view line, char c);

// Reads one line at the cursor in the current text colours: printable characters are echoed (as
// far as line_takes allows), Backspace rubs the last one out, Enter ends the line. Other keys and
// the mouse are ignored.
std::string read_file_name_line(screen::Screen& screen);

// Whether a source file of the directory (its whole name as stored) can be held in the file name:
// base + ".ols" in any case, the base without a "." and within kBaseNameCapacity.
bool fits_file_name(std::string_view stored_name);

// The file name window, then the directory list on an empty line when a source file exists: the
// name to edit, always base + ".ols" and at most kFileNameCapacity long, or "" when the author
// gave up.
std::string ask_for_file_name(screen::Screen& screen);

}  // namespace olvarine::editor
