// Puzzle entry: the making of one Acrostic on the source record buffer, in four entry steps
// (quotation, description, phrase, completion line) and a check screen with Save and Abandon.
#pragma once

#include <string_view>

#include "program/program.h"
#include "screen/screen.h"

namespace olvarine::editor {

// Why an entry was refused; codes 1..3 are the fit codes of quotation fitting.
inline constexpr int kEntryMessageTooShort = 1;
inline constexpr int kEntryMessageTooManySpaces = 2;
inline constexpr int kEntryMessageWillNotLineUp = 3;
inline constexpr int kEntryMessageBlankLine = 4;

// How the author left the making of a puzzle (or the author step).
enum class EntryOutcome {
  kSaved,      // complete in the buffer and to be written: Save, or F10 on the author's name
  kAbandoned,  // Esc in a field, or Abandon: the buffer may hold part of the puzzle
};

// Runs the entry steps on program.source_record; a step left with Esc ends them at once. Writes
// no file.
EntryOutcome enter_puzzle(program::Program& program);

// The message of entry message code 1..4 in the message bar; any other code shows nothing.
void show_entry_message(screen::Screen& screen, int message_code);

// The text on row 21 and "Press any key to continue." on row 22, yellow on red, until a keyboard
// key is pressed (the key is consumed; the mouse does not dismiss it); then both rows are blanked
// blue on blue from column 3 to 78.
void show_message_bar(screen::Screen& screen, std::string_view text);

// The two key lines of the entry screens, black on cyan across rows 24 and 25.
void draw_entry_key_lines(screen::Screen& screen);

}  // namespace olvarine::editor
