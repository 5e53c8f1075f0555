// Edit line: the one field editor of the puzzle editor. It edits a fixed-width field in place on
// the screen, takes only the characters a puzzle may hold, types over or inserts, and can hold the
// author to a letter budget shown above the field while it is small. Beside it, the small string
// operations its callers use on the fields (repeat_character lives with the writers).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "screen/screen.h"

namespace olvarine::screen {

// A budget of -1 on entry means no practical limit: it becomes this.
inline constexpr std::int16_t kUnlimitedLetterBudget = 500;
// While the budget is below this, the letters-left counter is drawn above the field.
inline constexpr std::int16_t kLetterCounterLimit = 30;

// Edits field_text at (column, row) until Enter, Esc, F10, Up, PgUp, Down or PgDn. The field is as
// wide as the text on entry; the caller pads it with spaces and sets the text colours. Esc empties
// the text and sets exit_key to 27, F10 sets it to 196, the other ending keys leave it as it was;
// an exit key of 196 on entry returns at once without drawing. letter_budget counts the non-space
// characters that may still be typed (-1 on entry becomes 500); typing stops at 0, and every
// non-space character that leaves the field gives one back. cursor_lock ignores Left, Right, Home,
// Ins and Del, so that the text can only be typed forwards and rubbed out with Backspace.
void edit_line(Screen& screen, std::string& field_text, int column, int row, std::uint8_t& exit_key,
               std::int16_t& letter_budget, bool cursor_lock);

// Whether edit line takes the key as a character: space, ! ' - . ? and the letters.
bool is_accepted_character(std::uint8_t key);

// The text without its trailing copies of c.
std::string trim_right(std::string_view text, char c);
// True when every character is a space, and for the empty text.
bool is_blank(std::string_view text);
// The number in decimal, right-aligned in at least `width` columns.
std::string number_to_text(std::int16_t number, int width);

}  // namespace olvarine::screen
