#include "editor/puzzle_entry.h"

#include <array>
#include <string>
#include <utility>

#include "board/board_display.h"
#include "editor/bar_menus.h"
#include "files/record_conversion.h"
#include "layout/entry_steps.h"
#include "layout/puzzle_building.h"
#include "program/framed_screen.h"
#include "screen/drawing.h"
#include "screen/key_codes.h"
#include "screen/keyboard.h"
#include "screen/line_editor.h"
#include "screen/speech.h"
#include "screen/writers.h"
#include "strings/string_operations.h"

namespace olvarine::editor {
namespace {

using screen::Screen;

constexpr std::string_view kQuotationTitle = " ENTER THE QUOTATION ";
constexpr std::string_view kPhraseTitle = " ENTER THE WORD OR PHRASE ";
constexpr std::string_view kQuotationPrompt1 =
    "Enter the Quotation to be converted to an Acrostic, ";
constexpr std::string_view kQuotationPrompt2 = " then enter a description which provides a clue.";
constexpr std::string_view kQuotationLabel = "Quotation : ";
constexpr std::string_view kDescriptionLabel = "Description : ";
constexpr std::string_view kContinuePrompt = "Press any key to continue";
constexpr std::string_view kPhrasePrompt =
    "Now enter a phrase to use up the blanks in the Acrostic";
constexpr std::string_view kCompletionPrompt =
    "Now complete the sentence to help the player recognize the above phrase.";
constexpr std::string_view kSentenceLine1 =
    "Complete the Acrostic by choosing letters from the columns";
constexpr std::string_view kSentenceLine2 =
    "directly underneath. The letters which are left over will ";
constexpr std::string_view kEntryKeyLine1 =
    "F10 to save and continue          Esc to exit without saving";
constexpr std::string_view kEntryKeyLine2 = "Acceptable Characters are  A thru Z  '  .  ?  -";
constexpr std::string_view kMessageBarContinue = "Press any key to continue.";

constexpr std::array<std::string_view, 4> kEntryMessages = {
    "The Quotation is too short. The minimum is 31 letters.",
    "The Acrostic has too many spaces. Try again or press Esc",
    "The Acrostic will not line up correctly. Try again or press Esc",
    "This line is used in the final Acrostic and cannot be left blank.",
};

constexpr int kLineWidth = layout::kLineFieldWidth;  // quotation lines, description, completion
constexpr int kPhraseWidth = layout::kPhraseFieldWidth;
constexpr int kMessageBarColumn = 3;
constexpr int kMessageBarWidth = 76;
constexpr int kMessageBarRow = 21;
constexpr int kFieldColumn = 19;
constexpr int kQuotationRow1 = 10;
constexpr int kQuotationRow2 = 12;
constexpr int kDescriptionRow = 14;
constexpr int kPhraseColumn = 20;
constexpr int kCompletionColumn = 12;
constexpr std::int16_t kSaveItem = 1;

// Labels yellow on blue, fields and key lines black on cyan, the sentence white on blue, the
// message bar yellow on red; blue on blue blanks what the message bar covered.
constexpr screen::Colours kLabelColours = screen::on(screen::kYellow, screen::kBlue);
constexpr screen::Colours kFieldColours = screen::on(screen::kBlack, screen::kCyan);
constexpr screen::Colours kSentenceColours = screen::on(screen::kWhite, screen::kBlue);
constexpr screen::Colours kMessageColours = screen::on(screen::kYellow, screen::kRed);
constexpr screen::Colours kBlanked = screen::on(screen::kBlue, screen::kBlue);

// Labels and fields are written with the console's text output at a placed cursor; the field
// colours last set are the ones edit line draws in.
void write_label(Screen& screen, int x, int y, screen::Colours colours, std::string_view text) {
  screen::set_text_colours(screen, colours);
  screen::place_cursor(screen, x, y);
  screen::write_text(screen, text);
}

using screen::EditResult;
using screen::FieldExit;

// The fields' names as the reader mode says them, with the key line said short enough that the
// sentence fits the reader's row.
constexpr std::string_view kEntryKeysSaid = "F10 to save, Esc to leave";
constexpr screen::FieldSpeech kQuotationLine1Speech{"Quotation line 1", 0, kEntryKeysSaid};
constexpr screen::FieldSpeech kQuotationLine2Speech{"Quotation line 2", 0, kEntryKeysSaid};
constexpr screen::FieldSpeech kDescriptionSpeech{"Description", 0, kEntryKeysSaid};
constexpr screen::FieldSpeech kCompletionSpeech{"Completion line", 0, kEntryKeysSaid};
constexpr std::string_view kPhraseName = "Phrase";

// Edits one field without a budget or cursor lock.
EditResult edit_free_line(Screen& screen, const std::string& text, int column, int row,
                          const screen::FieldSpeech& speech,
                          FieldExit previous_exit = FieldExit::kOtherKey) {
  return screen::edit_line(screen, text, column, row, -1, false, previous_exit, speech);
}

// Edits one field until F10 accepts it or Esc abandons it; the other ending keys start the field
// again at its first position.
FieldExit edit_until_accepted(Screen& screen, std::string& text, int column, int row,
                              const screen::FieldSpeech& speech) {
  for (;;) {
    EditResult edited = edit_free_line(screen, text, column, row, speech);
    text = std::move(edited.text);
    if (edited.exit != FieldExit::kOtherKey) return edited.exit;
  }
}

// The layout's row count as the screens place their rows by it; fitting leaves 3 or 4.
int row_count_of(const files::SourceRecord& record) { return record.row_count == 4 ? 4 : 3; }

// Until a keyboard key is waiting; the mouse is not looked at, and what it did meanwhile is
// forgotten so that it does not act on the next screen.
void wait_for_keyboard(Screen& screen) {
  screen.present();
  while (!screen::key_waiting(screen)) screen.take_input(platform::kWaitForever);
  screen::reset_mouse(screen);
}

using layout::PuzzleEntry;

// What an entry step's screen leaves: the entry that follows once the author's fields were taken,
// or the entry as it stood when the author left with Esc.
struct StepResult {
  PuzzleEntry entry;
  bool abandoned = false;
};

StepResult quotation_step(program::Program& program, PuzzleEntry entry) {
  Screen& screen = program.screen;
  program::draw_framed_screen(screen, kQuotationTitle, program::FrameBottom::kRow24,
                              program::Inside::kPlain);
  draw_entry_key_lines(screen);
  std::string line_1 = strings::pad_right(entry.draft.quotation_line_1.str(), kLineWidth, ' ');
  std::string line_2 = strings::pad_right(entry.draft.quotation_line_2.str(), kLineWidth, ' ');
  write_label(screen, 18, 6, kLabelColours, kQuotationPrompt1);
  write_label(screen, 18, 7, kLabelColours, kQuotationPrompt2);
  write_label(screen, 6, 10, kLabelColours, kQuotationLabel);
  write_label(screen, kFieldColumn, kQuotationRow1, kFieldColours, line_1);
  write_label(screen, kFieldColumn, kQuotationRow2, kFieldColours, line_2);
  do {
    // Enter and the arrows go from line to line; F10 on line 1 accepts both lines at once.
    FieldExit exit = FieldExit::kOtherKey;
    do {
      EditResult first =
          edit_free_line(screen, line_1, kFieldColumn, kQuotationRow1, kQuotationLine1Speech);
      if (first.exit == FieldExit::kAbandoned) return {std::move(entry), true};
      line_1 = std::move(first.text);
      EditResult second = edit_free_line(screen, line_2, kFieldColumn, kQuotationRow2,
                                         kQuotationLine2Speech, first.exit);
      line_2 = std::move(second.text);
      exit = second.exit;
    } while (exit == FieldExit::kOtherKey);
    if (exit == FieldExit::kAbandoned) return {std::move(entry), true};
    entry = layout::take_fields(std::move(entry), {line_1, line_2}, program.start_index_generator);
    if (entry.refused) show_entry_message(screen, entry.message);
  } while (entry.refused);
  return {std::move(entry)};
}

StepResult description_step(program::Program& program, PuzzleEntry entry) {
  Screen& screen = program.screen;
  write_label(screen, 4, kDescriptionRow, kLabelColours, kDescriptionLabel);
  write_label(screen, kFieldColumn, kDescriptionRow, kFieldColours, std::string(kLineWidth, ' '));
  std::string description = strings::pad_right(entry.draft.description.str(), kLineWidth, ' ');
  do {
    if (edit_until_accepted(screen, description, kFieldColumn, kDescriptionRow,
                            kDescriptionSpeech) == FieldExit::kAbandoned) {
      return {std::move(entry), true};
    }
    entry = layout::take_fields(std::move(entry), {description, ""}, program.start_index_generator);
    if (entry.refused) show_entry_message(screen, entry.message);
  } while (entry.refused);
  return {std::move(entry)};
}

// The second screen: the laid-out quotation with its letters, for the author to find a phrase.
void show_quotation_layout(program::Program& program, const files::SourceRecord& draft) {
  program::draw_framed_screen(program.screen, kPhraseTitle, program::FrameBottom::kRow24,
                              program::Inside::kPlain);
  board::draw_solution(program.screen, draft);
  draw_entry_key_lines(program.screen);
}

StepResult phrase_step(program::Program& program, PuzzleEntry entry) {
  Screen& screen = program.screen;
  const int r = row_count_of(entry.draft);
  write_label(screen, 28, 2 * r + 6, kLabelColours, kContinuePrompt);
  screen.focus_on(28, 2 * r + 6);
  screen.say(screen::sentence_of({"The quotation laid out in the grid", kContinuePrompt}));
  wait_for_keyboard(screen);
  screen::flush_keyboard(screen);
  board::draw_quotation_grid_and_clue(screen, files::play_record_of(entry.draft));
  write_label(screen, 15, 2 * r + 6, kLabelColours, kPhrasePrompt);
  const int phrase_row = 2 * r + 9;
  do {
    // A phrase that leaves letters over is wiped, and typed again with the whole budget.
    const std::string blank(kPhraseWidth, ' ');
    write_label(screen, kPhraseColumn, phrase_row, kFieldColours, blank);
    EditResult phrase = screen::edit_line(
        screen, blank, kPhraseColumn, phrase_row, static_cast<std::int16_t>(entry.letter_budget),
        true, FieldExit::kOtherKey, {kPhraseName, entry.letter_budget, kEntryKeysSaid});
    if (phrase.exit == FieldExit::kAbandoned) return {std::move(entry), true};
    entry = layout::take_fields(std::move(entry), {phrase.text, ""}, program.start_index_generator);
  } while (entry.refused);
  return {std::move(entry)};
}

StepResult completion_step(program::Program& program, PuzzleEntry entry) {
  Screen& screen = program.screen;
  const int r = row_count_of(entry.draft);
  const int d = r == 3 ? 13 : 12;
  write_label(screen, 6, 2 * r + 11, kLabelColours, kCompletionPrompt);
  const int field_row = 2 * r + d + 2;
  do {
    // The message bar covers rows 21 and 22: the sentence and the field are drawn again each pass.
    write_label(screen, kCompletionColumn, 2 * r + d, kSentenceColours, kSentenceLine1);
    write_label(screen, kCompletionColumn, 2 * r + d + 1, kSentenceColours, kSentenceLine2);
    std::string completion(kLineWidth, ' ');
    write_label(screen, kCompletionColumn, field_row, kFieldColours, completion);
    if (edit_until_accepted(screen, completion, kCompletionColumn, field_row, kCompletionSpeech) ==
        FieldExit::kAbandoned) {
      return {std::move(entry), true};
    }
    entry = layout::take_fields(std::move(entry), {completion, ""}, program.start_index_generator);
    if (entry.refused) show_entry_message(screen, entry.message);
  } while (entry.refused);
  return {std::move(entry)};
}

EntryOutcome check_screen(program::Program& program, std::string_view author_name,
                          const files::SourceRecord& draft) {
  const files::PlayRecord play = files::play_record_of(draft);
  program::draw_play_screen_frame(program.screen, author_name);
  board::draw_solution(program.screen, draft);
  board::draw_letter_grid(program.screen, play);
  board::draw_instruction_lines(program.screen, play);
  return screen::run_bar_menu(program.screen, kSaveMenu, kSaveItem) == kSaveItem
             ? EntryOutcome::kSaved
             : EntryOutcome::kAbandoned;
}

}  // namespace

EnteredPuzzle enter_puzzle(program::Program& program, std::string_view author_name,
                           files::SourceRecord draft) {
  // Each screen runs the step the entry stands at, until the puzzle is finished or left with Esc.
  PuzzleEntry entry = layout::start_entry(std::move(draft));
  while (entry.step != layout::EntryStep::kFinished) {
    StepResult next;
    switch (entry.step) {
      case layout::EntryStep::kQuotation: next = quotation_step(program, std::move(entry)); break;
      case layout::EntryStep::kDescription:
        next = description_step(program, std::move(entry));
        break;
      case layout::EntryStep::kPhrase: next = phrase_step(program, std::move(entry)); break;
      case layout::EntryStep::kCompletionLine:
        next = completion_step(program, std::move(entry));
        break;
      case layout::EntryStep::kFinished: break;
    }
    entry = std::move(next.entry);
    if (next.abandoned) return {EntryOutcome::kAbandoned, std::move(entry.draft)};
    if (entry.step == layout::EntryStep::kPhrase) show_quotation_layout(program, entry.draft);
  }
  return {check_screen(program, author_name, entry.draft), std::move(entry.draft)};
}

void show_entry_message(Screen& screen, int message_code) {
  if (message_code < 1 || message_code > static_cast<int>(kEntryMessages.size())) return;
  show_message_bar(screen, kEntryMessages[static_cast<std::size_t>(message_code - 1)]);
}

void show_message_bar(Screen& screen, std::string_view text) {
  std::string message = strings::centre_in_width(text, kMessageBarWidth, ' ');
  std::string second = strings::centre_in_width(kMessageBarContinue, kMessageBarWidth, ' ');
  screen::write_at(screen, {kMessageBarColumn, kMessageBarRow}, kMessageColours, message);
  screen::write_at(screen, {kMessageBarColumn, kMessageBarRow + 1}, kMessageColours, second);
  screen.focus_on(
      kMessageBarColumn + static_cast<int>(message.find_first_not_of(' ') % message.size()),
      kMessageBarRow);
  screen.say(screen::sentence_of({text, kMessageBarContinue}));
  screen::flush_keyboard(screen);
  wait_for_keyboard(screen);
  screen::flush_keyboard(screen);
  screen::write_at(screen, {kMessageBarColumn, kMessageBarRow}, kBlanked, message);
  screen::write_at(screen, {kMessageBarColumn, kMessageBarRow + 1}, kBlanked, second);
}

void draw_entry_key_lines(Screen& screen) {
  screen::write_at(screen, {1, 24}, kFieldColours,
                   strings::centre_in_width(kEntryKeyLine1, screen::kColumns, ' '));
  screen::write_at(screen, {1, 25}, kFieldColours,
                   strings::centre_in_width(kEntryKeyLine2, screen::kColumns, ' '));
}

}  // namespace olvarine::editor
