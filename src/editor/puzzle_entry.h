// Puzzle entry: the screens of making one Acrostic from a draft, in four entry steps (quotation,
// description, phrase, completion line) and a check screen with Save and Abandon. The steps and
// their order are layout's entry state machine; these screens draw its state.
#pragma once

#include <string_view>

#include "files/source_record.h"
#include "layout/entry_steps.h"
#include "program/program.h"
#include "screen/screen.h"

namespace olvarine::editor {

// Why an entry was refused; codes 1..3 are the fit codes of quotation fitting.
inline constexpr int kEntryMessageTooShort = layout::kEntryMessageTooShort;
inline constexpr int kEntryMessageTooManySpaces = layout::kEntryMessageTooManySpaces;
inline constexpr int kEntryMessageWillNotLineUp = layout::kEntryMessageWillNotLineUp;
inline constexpr int kEntryMessageBlankLine = layout::kEntryMessageBlankLine;

// How the author left the making of a puzzle (or the author step).
enum class EntryOutcome {
  kSaved,      // complete and to be written: Save, or F10 on the author's name
  kAbandoned,  // Esc in a field, or Abandon: the draft may hold part of the puzzle
};

// How the entry ended, and the draft as the steps left it.
struct EnteredPuzzle {
  EntryOutcome outcome = EntryOutcome::kAbandoned;
  files::SourceRecord draft;
};

// Runs the entry steps on the draft; a step left with Esc ends them at once. The check screen's
// frame names the author. Writes no file.
EnteredPuzzle enter_puzzle(program::Program& program, std::string_view author_name,
                           files::SourceRecord draft);

// The message of entry message code 1..4 in the message bar; any other code shows nothing.
void show_entry_message(screen::Screen& screen, int message_code);

// The text on row 21 and "Press any key to continue." on row 22, yellow on red, until a keyboard
// key is pressed (the key is consumed; the mouse does not dismiss it); then both rows are blanked
// blue on blue from column 3 to 78.
void show_message_bar(screen::Screen& screen, std::string_view text);

// The two key lines of the entry screens, black on cyan across rows 24 and 25.
void draw_entry_key_lines(screen::Screen& screen);

}  // namespace olvarine::editor
