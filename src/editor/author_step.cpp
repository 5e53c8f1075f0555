/*
 * Lets the author edit the name kept in the source file's header. author_step takes the old name
 * from record 0, repeats the field until a name that is not blank is accepted, and only then
 * writes. Between rounds the text lives in working_name, which edit_name_until_f10 updates in
 * place.
 */
#include "editor/author_step.h"

#include <string>
#include <utility>

#include "editor/puzzle_entry.h"
#include "editor/puzzle_file_editing.h"
#include "files/source_file.h"
#include "program/program.h"
#include "screen/drawing.h"
#include "screen/line_editor.h"
#include "screen/writers.h"
#include "strings/string_operations.h"

namespace olvarine::editor {
namespace {

constexpr screen::Point kHeadingAt{25, 10};
constexpr screen::Point kKeysAt{23, 16};
constexpr screen::Point kLabelAt{15, 13};
constexpr screen::Point kBandAt{31, 13};  // the cyan band starts one column left of the name
constexpr screen::Point kNameAt{32, 13};
constexpr screen::Colours kNameBandColours = screen::on(screen::kBlack, screen::kCyan);

void write_label(screen::Screen& screen, screen::Point at, std::string_view text) {
  screen::place_cursor(screen, at.x, at.y);
  screen::write_text(screen, text);
}

void draw_author_screen(screen::Screen& screen) {
  draw_editor_screen(screen, true);
  screen::set_text_foreground(screen, screen::kYellow);
  write_label(screen, kHeadingAt, kAuthorHeading);
  write_label(screen, kKeysAt, kAuthorKeys);
  write_label(screen, kLabelAt, kAuthorLabel);
  screen::write_at(screen, kBandAt, kNameBandColours, std::string(kAuthorNameCapacity, ' '));
}

// Edits the name until F10 (true) or Esc (false); Enter and the other ending keys start the field
// again at its first position.
bool edit_name_until_f10(screen::Screen& screen, std::string& working_name) {
  const bool cursor_lock = false;
  for (;;) {
    screen::set_text_colours(screen, kNameBandColours);
    screen::EditResult edited =
        screen::edit_line(screen, working_name, kNameAt.x, kNameAt.y, -1, cursor_lock,
                          screen::FieldExit::kOtherKey, {"Author's name", 0, kAuthorKeys});
    // Tested before the text is taken over, so an abandoned edit leaves working_name as it was.
    if (edited.exit == screen::FieldExit::kAbandoned) return false;
    // Taken over for the other ending keys too, so that the next round starts from what was typed.
    working_name = std::move(edited.text);
    if (edited.exit == screen::FieldExit::kAccepted) return true;
  }
}

}  // namespace

std::optional<std::string> author_step(program::Program& program) {
  screen::Screen& screen = program.screen;
  draw_author_screen(screen);
  const files::SourceRecord header = program.source_file.read(0);
  // Cut and then padded to exactly 25 characters: a description of 30 loses its last 5, one of 10
  // gains 15 blanks.
  std::string working_name = strings::pad_right(
      header.description.str().substr(0, kAuthorNameCapacity), kAuthorNameCapacity, ' ');
  for (;;) {
    if (!edit_name_until_f10(screen, working_name)) return std::nullopt;
    if (!strings::is_blank(working_name)) break;
    // working_name is not reset, so the field opens again on the blank text and not on the name
    // from the header.
    show_entry_message(screen, kEntryMessageBlankLine);
  }
  // Takes off the padding added for the field; blanks inside the name stay.
  working_name = strings::trim_right(working_name, ' ');
  files::write_author_name(program.source_file, working_name);
  return working_name;
}

}  // namespace olvarine::editor
