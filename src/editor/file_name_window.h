// Asking the author for the source file to edit: a name typed into a small window, or, on an empty
// line, one chosen from the source files in the directory.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "screen/list_chooser.h"
#include "screen/screen.h"

namespace olvarine::editor {

inline constexpr std::string_view kSourceFileWildcard = "*.ols";
inline constexpr std::string_view kEditorSourceExtension = ".ols";
inline constexpr std::string_view kFileNameLine1 = "  Enter filename : ";
inline constexpr std::string_view kFileNameLineDirectory = " or press <ENTER> for directory";
inline constexpr std::string_view kFileNameLineReturn = "    or press <ENTER> to Return";

// The file's own name (after any folder typed before it) has room for a base as long as the file
// list shows (so that any name listed can be typed too) and an extension of up to four; the editor
// puts ".ols" after the base. The folder may take the rest of the typed line, which scrolls within
// its field of the window.
inline constexpr std::size_t kBaseNameCapacity = screen::kListEntryLength;
inline constexpr std::size_t kFileNameCapacity = kBaseNameCapacity + 4;
inline constexpr std::size_t kTypedLineCapacity = 255;
inline constexpr std::size_t kFileNameFieldWidth = 19;

// Whether a typed line may take the character c next: the file's own name (after the last "/")
// keeps its base (up to its first ".") within kBaseNameCapacity and not empty, and itself within
// kFileNameCapacity, so that the name the author sees before the "." is the one used; a "/" makes
// what came before it a folder (whose name may hold a "."); the whole line stays within
// kTypedLineCapacity.
bool line_takes(std::string_view line, char c);

// The folder a typed name lies in as typed ("" when it names none), and the message that refuses
// the name when that folder does not exist or is no folder ("" when it is one).
std::string folder_of_typed_name(std::string_view line);
std::string missing_folder_message(std::string_view line);

// Reads one line in the file name field: printable characters are echoed (as far as line_takes
// allows; the field shows the end of a longer line), Backspace rubs the last one out, Enter ends
// the line unless it ends in "/" (a folder, but no file name yet). Other keys and the mouse are
// ignored.
std::string read_file_name_line(screen::Screen& screen);

// Whether a source file of the directory (its whole name as stored) is the file its base names:
// base + ".ols" in any case, the base without a ".", of any length (a name longer than the list
// shows is still opened whole when chosen).
bool fits_file_name(std::string_view stored_name);

// The file name window, then the directory list on an empty line when a source file exists: the
// name to edit, always base + ".ols", or "" when the author gave up. A name in a folder that does
// not exist is refused with a message, and the window asks again.
std::string ask_for_file_name(screen::Screen& screen);

}  // namespace olvarine::editor
