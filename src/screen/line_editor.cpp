/*
 * Edits a fixed-width field in place, one key at a time, and reports how editing ended. edit_line
 * drives it: a LineEditor holds the text, cursor, insert mode and budget, handle_key changes them,
 * then draw_line_editor and say_field show and speak the new state. Typing and deleting keep the
 * text's width, as a removed character is made up by a blank at the end and an inserted one pushes
 * the last one out. The budget follows the non-space characters, so code that adds or removes one
 * must adjust it too.
 */
#include "screen/line_editor.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "screen/drawing.h"
#include "screen/key_codes.h"
#include "screen/keyboard.h"
#include "screen/speech.h"
#include "screen/windows.h"
#include "screen/writers.h"
#include "strings/string_operations.h"

namespace olvarine::screen {
namespace {

constexpr std::uint8_t kCtrlBackspace = 127;

// The counter blanks its cells first (blue on blue), then writes its text over them; the number
// goes over the colon and the blank after it.
constexpr std::string_view kCounterBlanking = "Blanks to fill = :     ";
constexpr std::string_view kCounterText = "Letters left = :     ";
// Counted from the counter's first column: for a field at column 10 the number starts at column
// 25, on the colon.
constexpr int kCounterNumberOffset = 15;

bool ends_editing(std::uint8_t key) {
  return key == kEnter || key == kEsc || key == kF10 || key == kUp || key == kPgUp ||
         key == kDown || key == kPgDn;
}

// Enter, Up, PgUp, Down and PgDn all come out as kOtherKey; the result does not tell them apart.
FieldExit exit_of(std::uint8_t key) {
  if (key == kEsc) return FieldExit::kAbandoned;
  if (key == kF10) return FieldExit::kAccepted;
  return FieldExit::kOtherKey;
}

void draw_letter_counter(Screen& screen, std::int16_t budget, int column, int row) {
  if (row < 2) return;
  write_at(screen, {column, row - 1}, on(kBlue, kBlue), kCounterBlanking);
  write_at(screen, {column, row - 1}, on(kYellow, kBlue), kCounterText);
  write_at(screen, {column + kCounterNumberOffset, row - 1}, on(kYellow, kBlue),
           strings::number_to_text(budget, 2));
}

}  // namespace

// Digits are not taken, and codes above 127 fall outside both letter ranges, so an extended key is
// never typed as text.
bool is_accepted_character(std::uint8_t key) {
  return key == ' ' || key == '!' || key == '\'' || key == '-' || key == '.' || key == '?' ||
         (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z');
}

// Only -1 is translated; a budget of 0 or another negative number stays and blocks typing. Letters
// already in the text are not charged, so the caller passes what is left beyond them.
LineEditor::LineEditor(std::string text, std::int16_t letter_budget, bool cursor_lock)
    : text_(std::move(text)),
      budget_(letter_budget == -1 ? kUnlimitedLetterBudget : letter_budget),
      cursor_lock_(cursor_lock) {}

// Deleting letters that were there on entry can lift the budget above its starting value; the test
// keeps it from overflowing.
void LineEditor::give_back() {
  if (budget_ < INT16_MAX) ++budget_;
}

void LineEditor::move_left() { position_ = std::max(1, position_ - 1); }
// The outer max keeps the position at 1 when the field is empty and width() is 0.
void LineEditor::move_right() { position_ = std::max(1, std::min(width(), position_ + 1)); }

// Just after the last non-space character, on the last position when that is not a space, and on
// the first when the field is all spaces.
void LineEditor::move_end() {
  std::size_t last = text_.find_last_not_of(' ');
  // last counts from 0 and positions from 1, hence the 2: "AB  " gives position 3, and a full
  // "ABCD" is held to 4.
  position_ = last == std::string::npos ? 1 : std::min(width(), static_cast<int>(last) + 2);
}

void LineEditor::delete_under_cursor() {
  if (text_.empty()) return;
  std::size_t at = index();
  // The budget is settled before the erase, while the character can still be read.
  if (text_[at] != ' ') give_back();
  text_.erase(at, 1);
  text_.push_back(' ');
}

void LineEditor::type(char c) {
  // An exhausted budget stops blanks as well, though a blank costs nothing.
  if (budget_ <= 0 || text_.empty()) return;
  std::size_t at = index();
  // Inserting loses the field's last character, typing over loses the one under the cursor.
  char leaving = insert_mode_ ? text_.back() : text_[at];
  if (insert_mode_) {
    // Dropping the last character first keeps the width; on the last position the insert then
    // becomes an append.
    text_.pop_back();
    text_.insert(at, 1, c);
  } else {
    text_[at] = c;
  }
  // From a budget of 5, E over a blank leaves 4, E over A leaves 5, and a blank over E leaves 6.
  if (c != ' ') --budget_;
  if (leaving != ' ') give_back();
  // On the last position the cursor stays, so the next character typed replaces this one.
  if (position_ < width()) ++position_;
}

bool LineEditor::handle_key(std::uint8_t key) {
  switch (key) {
    case kBackspace:
    case kCtrlBackspace:
      // Backspace works under the cursor lock because it calls the steps directly. On position 1
      // the cursor cannot move, and the character under it is deleted.
      move_left();
      delete_under_cursor();
      break;
    case kEsc: text_.clear(); break;
    case kLeft:
      if (!cursor_lock_) move_left();
      break;
    case kRight:
      if (!cursor_lock_) move_right();
      break;
    case kHome:
      if (!cursor_lock_) position_ = 1;
      break;
    case kEnd: move_end(); break;
    case kIns:
      if (!cursor_lock_) insert_mode_ = !insert_mode_;
      break;
    case kDel:
      if (!cursor_lock_) delete_under_cursor();
      break;
    default:
      // The ending keys other than Esc also arrive here; none is an accepted character, so they
      // leave the text alone.
      if (is_accepted_character(key)) type(static_cast<char>(key));
      break;
  }
  return ends_editing(key);
}

// The field's characters go straight into the cells: a field read from a file may hold control
// characters, which are shown, not obeyed.
void draw_line_editor(Screen& screen, const LineEditor& editor, int column, int row) {
  const std::string& text = editor.text();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (Cell* cell = screen.cell_at(column + static_cast<int>(i), row)) {
      *cell = Cell{static_cast<std::uint8_t>(text[i]), screen.text_attribute};
    }
  }
  if (editor.budget() < kLetterCounterLimit) {
    draw_letter_counter(screen, editor.budget(), column, row);
  }
  // The cursor is set after all the drawing; position 1 is the field's own column.
  place_cursor(screen, column + editor.position() - 1, row);
}

void say_field(Screen& screen, const LineEditor& editor, int column, int row,
               const FieldSpeech& speech, bool entering, bool text_changed) {
  screen.focus_on(column + editor.position() - 1, row);
  if (!entering && !text_changed) {
    const std::size_t at = static_cast<std::size_t>(editor.position() - 1);
    char shown = at < editor.text().size() ? editor.text()[at] : ' ';
    std::string character = shown == ' ' ? "blank" : std::string(1, shown);
    screen.say(sentence_of({"At " + std::to_string(editor.position()) + ": " + character}));
    return;
  }
  std::string count;
  if (speech.letters_needed > 0) {
    // The letters typed are worked out from the budget: 14 needed with 11 left says 3 typed. This
    // holds only if the budget passed in was the need less the letters already there.
    count = counted(speech.letters_needed, "letter") + " needed, " +
            std::to_string(speech.letters_needed - editor.budget()) + " typed";
  } else {
    // Blanks between words count here, trailing ones do not: "AB C  " is 4 characters.
    const std::size_t typed = editor.text().find_last_not_of(' ');
    count = counted(typed == std::string::npos ? 0 : static_cast<int>(typed) + 1, "character") +
            " typed";
  }
  screen.say(sentence_of(
      {std::string(speech.name) + ": " + count,
       entering ? (speech.keys.empty() ? "Type, then Enter or F10, Esc to leave" : speech.keys)
                : ""}));
}

EditResult edit_line(Screen& screen, std::string field_text, int column, int row,
                     std::int16_t letter_budget, bool cursor_lock, FieldExit previous_exit,
                     const FieldSpeech& speech) {
  LineEditor editor(std::move(field_text), letter_budget, cursor_lock);
  // A budget of -1 still comes back as 500 on this path, as the editor has been built.
  if (previous_exit == FieldExit::kAccepted) {
    return {editor.take_text(), FieldExit::kAccepted, editor.budget()};
  }
  draw_line_editor(screen, editor, column, row);
  say_field(screen, editor, column, row, speech, true, true);
  std::uint8_t key = 0;
  for (;;) {
    key = get_key(screen);
    // handle_key changes the editor in place, so the old mode and text are kept for comparison.
    const bool was_inserting = editor.insert_mode();
    const std::string text_before = editor.text();
    // An ending key leaves before the redraw, so after Esc the screen still shows the old text
    // though the result is empty.
    if (editor.handle_key(key)) break;
    if (editor.insert_mode() != was_inserting) {
      set_cursor_by_letter(screen, editor.insert_mode() ? 'F' : 'N');
    }
    draw_line_editor(screen, editor, column, row);
    say_field(screen, editor, column, row, speech, false, editor.text() != text_before);
  }
  // A new editor starts with inserting off, so the cursor is put back to match, whatever mode this
  // field ended in.
  set_cursor_by_letter(screen, 'N');
  std::int16_t budget = editor.budget();
  return {editor.take_text(), exit_of(key), budget};
}

}  // namespace olvarine::screen
