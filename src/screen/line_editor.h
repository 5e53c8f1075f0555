// Edit line: the one field editor of the puzzle editor. It edits a fixed-width field in place on
// the screen, takes only the characters a puzzle may hold, types over or inserts, and can hold the
// author to a letter budget shown above the field while it is small.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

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

// One field being edited: its text, the cursor's place in it (from 1), the letter budget left and
// whether typing inserts. A key changes it; draw_line_editor shows it.
class LineEditor {
 public:
  // letter_budget counts the non-space characters that may still be typed (-1 becomes 500).
  // cursor_lock ignores Left, Right, Home, Ins and Del, so that the text can only be typed
  // forwards and rubbed out with Backspace.
  LineEditor(std::string text, std::int16_t letter_budget, bool cursor_lock);

  // Acts on one key and returns whether it ends editing: Enter, Esc (which empties the text), F10,
  // Up, PgUp, Down or PgDn. Typing stops at a budget of 0, and every non-space character that
  // leaves the field gives one back.
  bool handle_key(std::uint8_t key);

  const std::string& text() const { return text_; }
  std::string take_text() { return std::move(text_); }
  int position() const { return position_; }
  std::int16_t budget() const { return budget_; }
  bool insert_mode() const { return insert_mode_; }

 private:
  int width() const { return static_cast<int>(text_.size()); }
  std::size_t index() const { return static_cast<std::size_t>(position_ - 1); }
  void give_back();
  void move_left();
  void move_right();
  void move_end();
  void delete_under_cursor();
  void type(char c);

  std::string text_;
  std::int16_t budget_;
  bool cursor_lock_;
  bool insert_mode_ = false;
  int position_ = 1;
};

// The field at (column, row), as wide as its text, in the current text colours, with the cursor
// on its position; while the budget is below kLetterCounterLimit, the letters-left counter on the
// row above (a field on the top row has none). The counter is not wiped when the budget rises
// again: it stays as last drawn.
void draw_line_editor(Screen& screen, const LineEditor& editor, int column, int row);

// How the reader mode names a field: its name, for a field held to a letter budget the letters it
// must hold (0: a field without one), and what to do, said on entering (empty: the usual keys).
struct FieldSpeech {
  std::string_view name = "Field";
  int letters_needed = 0;
  std::string_view keys;
};

// For the reader mode: the focus on the field's cursor and the sentence of the field after a key.
// After a key that changed the text (and on entering, with the keys), the name and what is typed:
// "Phrase: 14 letters needed, 3 typed." or "Description: 12 characters typed."; after a move, the
// place and the character there: "At 5: E.".
void say_field(Screen& screen, const LineEditor& editor, int column, int row,
               const FieldSpeech& speech, bool entering, bool text_changed);

// Edits field_text at (column, row) until Enter, Esc, F10, Up, PgUp, Down or PgDn. The field is as
// wide as the text on entry; the caller pads it with spaces and sets the text colours. Esc empties
// the text. letter_budget counts the non-space characters that may still be typed (-1 becomes
// 500); typing stops at 0, and every non-space character that leaves the field gives one back.
// cursor_lock ignores Left, Right, Home, Ins and Del, so that the text can only be typed forwards
// and rubbed out with Backspace. For fields edited in a row, previous_exit is how the field before
// ended: after one accepted with F10 the field returns at once, undrawn, as accepted too.
EditResult edit_line(Screen& screen, std::string field_text, int column, int row,
                     std::int16_t letter_budget, bool cursor_lock,
                     FieldExit previous_exit = FieldExit::kOtherKey,
                     const FieldSpeech& speech = {});

// Whether edit line takes the key as a character: space, ! ' - . ? and the letters.
bool is_accepted_character(std::uint8_t key);

}  // namespace olvarine::screen
