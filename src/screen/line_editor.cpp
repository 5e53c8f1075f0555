#include "screen/line_editor.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "screen/drawing.h"
#include "screen/key_codes.h"
#include "screen/keyboard.h"
#include "screen/windows.h"
#include "screen/writers.h"
#include "strings/string_operations.h"

namespace olvarine::screen {
namespace {

constexpr std::uint8_t kCtrlBackspace = 127;

// The counter's cells are blanked first with this longer text in blue on blue, which clears two
// cells more than the counter covers; then the counter is written over it, its number over the
// colon and the blank after it.
constexpr std::string_view kCounterBlanking = "Blanks to fill = :     ";
constexpr std::string_view kCounterText = "Letters left = :     ";
constexpr int kCounterNumberOffset = 15;

bool ends_editing(std::uint8_t key) {
  return key == kEnter || key == kEsc || key == kF10 || key == kUp || key == kPgUp ||
         key == kDown || key == kPgDn;
}

// One field being edited: the text, where it stands, the cursor (1-based) and the budget.
class FieldEditor {
 public:
  FieldEditor(Screen& screen, std::string& text, int column, int row, std::int16_t& budget)
      : screen_(screen), text_(text), column_(column), row_(row), budget_(budget) {}

  // The whole field in the current text colours. Its characters go straight into the cells: a
  // field read from a file may hold control characters, which are shown, not obeyed.
  void draw_field() {
    for (std::size_t i = 0; i < text_.size(); ++i) {
      if (Cell* cell = screen_.cell_at(column_ + static_cast<int>(i), row_)) {
        *cell = Cell{static_cast<std::uint8_t>(text_[i]), screen_.text_attribute};
      }
    }
    place_field_cursor();
  }

  void draw_letter_counter() {
    // A field on the top row has no row above it for the counter.
    if (row_ < 2) return;
    write_at(screen_, {column_, row_ - 1}, on(kBlue, kBlue), kCounterBlanking);
    write_at(screen_, {column_, row_ - 1}, on(kYellow, kBlue), kCounterText);
    write_at(screen_, {column_ + kCounterNumberOffset, row_ - 1}, on(kYellow, kBlue),
             strings::number_to_text(budget_, 2));
  }

  void place_field_cursor() { place_cursor(screen_, column_ + position_ - 1, row_); }

  void move_left() { position_ = std::max(1, position_ - 1); }
  void move_right() { position_ = std::max(1, std::min(width(), position_ + 1)); }
  void move_home() { position_ = 1; }
  // Just after the last non-space character, on the last position when that is not a space, and
  // on the first when the field is all spaces.
  void move_end() {
    std::size_t last = text_.find_last_not_of(' ');
    position_ = last == std::string::npos ? 1 : std::min(width(), static_cast<int>(last) + 2);
  }

  void delete_under_cursor() {
    if (empty()) return;
    std::size_t at = index();
    if (text_[at] != ' ') give_back();
    text_.erase(at, 1);
    text_.push_back(' ');
    draw_field();
  }

  void type(char c, bool insert_mode) {
    if (budget_ <= 0 || empty()) return;
    std::size_t at = index();
    char leaving = insert_mode ? text_.back() : text_[at];
    if (insert_mode) {
      text_.pop_back();
      text_.insert(at, 1, c);
    } else {
      text_[at] = c;
    }
    if (c != ' ') --budget_;
    if (leaving != ' ') give_back();
    draw_field();
    if (position_ < width()) ++position_;
    place_field_cursor();
  }

 private:
  int width() const { return static_cast<int>(text_.size()); }
  bool empty() const { return text_.empty(); }
  std::size_t index() const { return static_cast<std::size_t>(position_ - 1); }
  void give_back() {
    if (budget_ < INT16_MAX) ++budget_;
  }

  Screen& screen_;
  std::string& text_;
  int column_;
  int row_;
  std::int16_t& budget_;
  int position_ = 1;
};

}  // namespace

bool is_accepted_character(std::uint8_t key) {
  return key == ' ' || key == '!' || key == '\'' || key == '-' || key == '.' || key == '?' ||
         (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z');
}

namespace {

FieldExit exit_of(std::uint8_t key) {
  if (key == kEsc) return FieldExit::kAbandoned;
  if (key == kF10) return FieldExit::kAccepted;
  return FieldExit::kOtherKey;
}

}  // namespace

EditResult edit_line(Screen& screen, std::string field_text, int column, int row,
                     std::int16_t letter_budget, bool cursor_lock, FieldExit previous_exit) {
  EditResult result{std::move(field_text), FieldExit::kOtherKey,
                    letter_budget == -1 ? kUnlimitedLetterBudget : letter_budget};
  if (previous_exit == FieldExit::kAccepted) {
    result.exit = FieldExit::kAccepted;
    return result;
  }
  FieldEditor field(screen, result.text, column, row, result.budget);
  bool insert_mode = false;
  field.draw_field();
  std::uint8_t key = 0;
  do {
    if (result.budget < kLetterCounterLimit) field.draw_letter_counter();
    key = get_key(screen);
    switch (key) {
      case kBackspace:
      case kCtrlBackspace:
        field.move_left();
        field.delete_under_cursor();
        break;
      case kEsc: result.text.clear(); break;
      case kLeft:
        if (!cursor_lock) field.move_left();
        break;
      case kRight:
        if (!cursor_lock) field.move_right();
        break;
      case kHome:
        if (!cursor_lock) field.move_home();
        break;
      case kEnd: field.move_end(); break;
      case kIns:
        if (!cursor_lock) {
          insert_mode = !insert_mode;
          set_cursor_by_letter(screen, insert_mode ? 'F' : 'N');
        }
        break;
      case kDel:
        if (!cursor_lock) field.delete_under_cursor();
        break;
      default:
        if (is_accepted_character(key)) field.type(static_cast<char>(key), insert_mode);
        break;
    }
    if (key != kEsc) field.place_field_cursor();
  } while (!ends_editing(key));
  set_cursor_by_letter(screen, 'N');
  result.exit = exit_of(key);
  return result;
}

}  // namespace olvarine::screen
