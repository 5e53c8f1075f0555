/*
 * Asks for the name of a source file and returns it with the editor's extension, or an empty
 * string when none was given. ask_for_file_name opens the window and reads a line, which
 * line_takes checks key by key. A blank line leads to the list of existing files, if there are
 * some. A name in a folder that does not exist brings a message and a new round.
 */
#include "editor/file_name_window.h"

#include <algorithm>
#include <vector>

#include "files/file_names.h"
#include "program/file_choice.h"
#include "program/messages.h"
#include "screen/drawing.h"
#include "screen/key_codes.h"
#include "screen/keyboard.h"
#include "screen/speech.h"
#include "screen/windows.h"
#include "screen/writers.h"
#include "strings/letter_case.h"
#include "strings/string_operations.h"

namespace olvarine::editor {
namespace {

constexpr screen::Colours kWindowColours = screen::on(screen::kBlack, screen::kLightGrey);
constexpr screen::Rect kWindow{20, 10, 60, 14};
constexpr screen::Point kLine1At{21, 11};
constexpr screen::Point kLine2At{23, 13};
constexpr screen::Point kInputAt{40, 11};
constexpr std::uint8_t kRubOut = 127;  // Ctrl+Backspace
constexpr std::string_view kNoFolderMessageStart = " There is no folder ";
constexpr std::string_view kNoFolderMessageEnd = ". ";

// An extension typed by the user gives way to the editor's own, so a name comes out the same with
// or without it.
std::string source_file_name(std::string_view typed) {
  return files::strip_extension(std::string(typed)) + std::string(kEditorSourceExtension);
}

std::string choose_source_file(screen::Screen& screen) {
  std::vector<std::string> names;
  for (std::string& name : program::file_list_names(std::string(kSourceFileWildcard))) {
    // The matches of the wildcard are checked again by extension, so the list offers only names
    // that end in the editor's own.
    if (fits_file_name(name)) names.push_back(std::move(name));
  }
  return files::strip_extension(program::choose_file_name(screen, names));
}

}  // namespace

// Decides whether c may be added to the line. Apart from the limit on the whole line, the rules
// look only at the part after the last "/": in "dir.v1/ab" that is "ab", so the dot in the folder
// does not start an extension.
bool line_takes(std::string_view line, char c) {
  if (line.size() >= kTypedLineCapacity) return false;
  const std::size_t slash = line.rfind('/');
  const std::string_view own = slash == std::string_view::npos ? line : line.substr(slash + 1);
  const bool in_base = own.find('.') == std::string_view::npos;
  // A name with nothing before its "." would become a hidden file such as ".ols".
  if (own.empty() && c == '.') return false;
  // What came before is a folder, whose name may hold a "."; the file's own name starts again.
  if (c == '/') return true;
  if (own.size() >= kFileNameCapacity) return false;
  // The base limit holds only up to the dot. With a full base a letter is refused but "." is
  // taken, and after it just the limits of the name and the line count.
  return !(in_base && c != '.' && own.size() >= kBaseNameCapacity);
}

std::string read_file_name_line(screen::Screen& screen) {
  std::string line;
  for (;;) {
    std::uint8_t key = screen::get_key(screen);
    if (key == screen::kEnter) {
      // A line that ends in "/" names a folder but no file in it yet ("dir/" would be dir/.ols).
      if (!line.empty() && line.back() == '/') continue;
      return line;
    }
    if (key == screen::kBackspace || key == kRubOut) {
      if (line.empty()) continue;
      line.pop_back();
    } else if (key >= 32 && key < 127 && line_takes(line, static_cast<char>(key))) {
      line.push_back(static_cast<char>(key));
    } else {
      // A refused key changes nothing, so the redraw and the speech are skipped.
      continue;
    }
    // A line wider than the field shows its end, where typing goes on. The field is drawn one
    // blank wider, which leaves a cell for the cursor and wipes the character that Backspace took
    // away.
    const std::size_t shown = std::min(line.size(), kFileNameFieldWidth);
    std::string field = line.substr(line.size() - shown);
    field.resize(kFileNameFieldWidth + 1, ' ');
    screen::write_at(screen, kInputAt, kWindowColours, field);
    screen::place_cursor(screen, kInputAt.x + static_cast<int>(shown), kInputAt.y);
    screen.focus_on(kInputAt.x + static_cast<int>(shown), kInputAt.y);
    // Speaks the whole line, even when the field shows only its end.
    screen.say(line.empty() ? std::string("File name: empty.") : "File name: " + line);
  }
}

std::string folder_of_typed_name(std::string_view line) {
  const std::size_t slash = line.rfind('/');
  if (slash == std::string_view::npos) return "";
  // In "/x" nothing stands before the slash, and an empty result would mean that no folder was
  // typed, so the root is named outright. "a/b/x" gives "a/b".
  return slash == 0 ? "/" : std::string(line.substr(0, slash));
}

// An empty result means no objection: either no folder was typed or the folder exists.
std::string missing_folder_message(std::string_view line) {
  const std::string folder = folder_of_typed_name(line);
  if (folder.empty() || files::is_folder(folder)) return "";
  return std::string(kNoFolderMessageStart) + folder + std::string(kNoFolderMessageEnd);
}

// Compares what strip_extension took off, which needs the base to be the front part of the stored
// name.
bool fits_file_name(std::string_view stored_name) {
  std::string base = files::strip_extension(std::string(stored_name));
  return strings::same_ignoring_case(stored_name.substr(base.size()), kEditorSourceExtension);
}

std::string ask_for_file_name(screen::Screen& screen) {
  // Looked up once, before the loop: it picks the hint in the window and decides whether a blank
  // line opens the list or ends the question.
  const bool source_file_exists = files::file_exists(std::string(kSourceFileWildcard));
  for (;;) {
    screen::open_window(screen, kWindow, kWindowColours, screen::BoxStyle::kDouble);
    screen::write_at(screen, kLine1At, kWindowColours, kFileNameLine1);
    screen::write_at(screen, kLine2At, kWindowColours,
                     source_file_exists ? kFileNameLineDirectory : kFileNameLineReturn);
    screen::set_text_colours(screen, kWindowColours);
    screen::place_cursor(screen, kInputAt.x, kInputAt.y);
    screen::show_cursor(screen);
    screen.focus_on(kInputAt.x, kInputAt.y);
    screen.say(
        screen::sentence_of({"File name window", kFileNameLine1,
                             source_file_exists ? kFileNameLineDirectory : kFileNameLineReturn}));
    std::string line = read_file_name_line(screen);
    // Closed before the list or a message appears; a further round opens it anew with an empty
    // line.
    screen::close_window(screen);

    if (strings::is_blank(line)) {
      if (!source_file_exists) return "";
      line = choose_source_file(screen);
      // Leaving the list without a name ends the question and does not ask again.
      if (line.empty()) return "";
    }
    const std::string refusal = missing_folder_message(line);
    if (refusal.empty()) return source_file_name(line);
    program::show_message(screen, refusal);
  }
}

}  // namespace olvarine::editor
