#include "play/auto_mode.h"

#include "board/board_display.h"
#include "files/play_record.h"
#include "program/framed_screen.h"
#include "program/program.h"
#include "screen/keyboard.h"
#include "screen/writers.h"

namespace olvarine::play {

using namespace screen::drawing;
namespace {

constexpr int kPasses = 5;
constexpr std::uint16_t kShowLetterPause = 1000;
constexpr std::uint16_t kBeforePlacingPause = 500;
constexpr std::uint16_t kPlaceLetterPause = 200;
constexpr std::uint16_t kAfterWordPause = 500;
constexpr std::string_view kAutoModeBar = "Press any key to exit Auto mode";

// Pass p takes the words of length p, the last pass every word longer than the one before.
bool taken_in_pass(const WordEntry& word, int pass) {
  return pass < kPasses ? word.length == pass : word.length >= kPasses;
}

void show_word(program::Program& program, const WordEntry& word) {
  files::PlayRecord& record = program.play_record;
  for (int column = word.start_column; column < word.start_column + word.length; ++column) {
    files::BoardCell& cell = record.cell(column, word.row);
    cell.highlight = 1;
    if (int slot = files::first_letter_slot_showing(record, column, cell.key_letter)) {
      record.cell(column, slot).highlight = 1;
    }
    board::redraw_column(program.screen, record, column);
    screen::pause(program.screen, kShowLetterPause);
  }
}

void place_word(program::Program& program, const WordEntry& word) {
  files::PlayRecord& record = program.play_record;
  for (int column = word.start_column; column < word.start_column + word.length; ++column) {
    files::BoardCell& cell = record.cell(column, word.row);
    cell.highlight = 0;
    // Without its letter in the column the cell stays blank, so no letter is ever doubled.
    if (int slot = files::first_letter_slot_showing(record, column, cell.key_letter)) {
      cell.shown_letter = cell.key_letter;
      files::BoardCell& taken = record.cell(column, slot);
      taken.shown_letter = ' ';
      taken.highlight = 0;
      cell.source_row = static_cast<std::uint16_t>(slot);
    }
    board::redraw_column(program.screen, record, column);
    screen::pause(program.screen, kPlaceLetterPause);
  }
}

void fill_word(program::Program& program, const WordEntry& word) {
  show_word(program, word);
  screen::pause(program.screen, kBeforePlacingPause);
  place_word(program, word);
}

}  // namespace

std::vector<WordEntry> build_word_list(const files::PlayRecord& record) {
  std::vector<WordEntry> words;
  for (int row = 1; row <= files::used_quotation_rows(record); ++row) {
    WordEntry word{0, 1, row};
    for (int column = 1; column <= files::used_columns(record); ++column) {
      if (record.cell(column, row).key_letter == ' ') {
        words.push_back(word);
        word = WordEntry{0, column + 1, row};
      } else {
        ++word.length;
      }
    }
    words.push_back(word);
  }
  return words;
}

void run_auto_mode(program::Program& program) {
  files::PlayRecord& record = program.play_record;
  program::draw_play_screen_frame(program.screen, program.author_name);
  files::clear_highlight_flags(record);
  files::restore_start_position(record);
  board::draw_quotation_grid_and_clue(program.screen, record);
  board::draw_letter_grid(program.screen, record);
  board::draw_instruction_lines(program.screen, record);
  screen::draw_filled_box(program.screen, {1, 25, 80, 25}, on(kBlack, kCyan), BoxStyle::kBlank);
  screen::write_at(program.screen, {24, 25}, on(kBlack, kCyan), kAutoModeBar);

  const std::vector<WordEntry> words = build_word_list(record);
  for (int pass = 1; pass <= kPasses; ++pass) {
    for (const WordEntry& word : words) {
      if (!taken_in_pass(word, pass)) continue;
      if (screen::key_waiting(program.screen)) return;
      fill_word(program, word);
      screen::pause(program.screen, kAfterWordPause);
    }
  }
}

}  // namespace olvarine::play
