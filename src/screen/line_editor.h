// Edit line: the one field editor of the puzzle editor. It edits a fixed-width field in place on
// the screen, takes only the characters a puzzle may hold, types over or inserts, and can hold the
// author to a letter budget shown above the field while it is small.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "screen/key_codes.h"
#include "screen/screen.h"

namespace olvarine::screen {

// A budget of -1 on entry means no practical limit: it becomes this.
inline constexpr std::int16_t kUnlimitedLetterBudget = 500;
// While the budget is below this, the letters-left counter is drawn above the field.
inline constexpr std::int16_t kLetterCounterLimit = 30;

// How editing of a field ended. The values are the exit key codes the editor's steps know: Esc
// (27) abandons, F10 (196) accepts, and a blank stands for any other ending key.
enum class FieldExit : std::uint8_t {
  kOtherKey = kSpace,  // Enter, Up, PgUp, Down or PgDn: the caller says what they mean
  kAbandoned = kEsc,   // the text was emptied
  kAccepted = kF10,
};

// What edit line leaves: the field's text, how editing ended, and the letter budget left.
struct EditResult {
  std::string text;
  FieldExit exit = FieldExit::kOtherKey;
  std::int16_t budget = 0;
};

// Edits field_text at (column, row) until Enter, Esc, F10, Up, PgUp, Down or PgDn. The field is as
// wide as the text on entry; the caller pads it with spaces and sets the text colours. Esc empties
// the text. letter_budget counts the non-space characters that may still be typed (-1 becomes
// 500); typing stops at 0, and every non-space character that leaves the field gives one back.
// cursor_lock ignores Left, Right, Home, Ins and Del, so that the text can only be typed forwards
// and rubbed out with Backspace. For fields edited in a row, previous_exit is how the field before
// ended: after one accepted with F10 the field returns at once, undrawn, as accepted too.
EditResult edit_line(Screen& screen, std::string field_text, int column, int row,
                     std::int16_t letter_budget, bool cursor_lock,
                     FieldExit previous_exit = FieldExit::kOtherKey);

// Whether edit line takes the key as a character: space, ! ' - . ? and the letters.
bool is_accepted_character(std::uint8_t key);

}  // namespace olvarine::screen
