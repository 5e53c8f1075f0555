// A play record from anywhere must never crash drawing or play: the bytes are decoded as a play
// record (cut or padded to its size); every drawing is made from it whether it can be played or
// not; a playable record is then played with the keys that follow it in the input, and made into
// the sheets that print it.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "board/auto_moves.h"
#include "board/board_display.h"
#include "cli/sheet.h"
#include "cli/text_sheet.h"
#include "files/play_record.h"
#include "files/play_record_check.h"
#include "files/source_record.h"
#include "platform/scripted_console.h"
#include "play/auto_mode.h"
#include "play/play_loop.h"
#include "program/program.h"
#include "screen/key_codes.h"

namespace {

using namespace olvarine;

constexpr std::size_t kMaxKeys = 64;

// Every code the play loop acts on, and one it ignores.
constexpr std::array<std::uint8_t, 21> kPlayKeys = {
    screen::kSpace,     screen::kEnter,       screen::kLeftButton,
    screen::kUp,        screen::kMouseUp,     screen::kDown,
    screen::kMouseDown, screen::kLeft,        screen::kMouseLeft,
    screen::kRight,     screen::kMouseRight,  screen::kF1,
    screen::kF2,        screen::kF5,          screen::kF6,
    screen::kF7,        screen::kF9,          screen::kEsc,
    screen::kF10,       screen::kRightButton, 'x'};

// Draws every part of the board, as the play side and the editor would, from any record.
void draw_everything(program::Program& program, const files::PlayRecord& record,
                     const std::string& author_name) {
  board::draw_whole_board(program.screen, record, author_name);
  for (int column = -1; column <= files::kBoardColumns + 1; ++column) {
    board::redraw_column(program.screen, record, column);
  }
  board::draw_key_line(program.screen, true);
  files::SourceRecord source;
  source.column_count = record.column_count;
  source.row_count = record.row_count;
  source.description = record.description;
  source.board = record.board;
  board::draw_solution(program.screen, source);
  board::build_word_list(record);
}

// While play waits for a key, the cursor cell is the only used cell highlighted (none after a
// save).
void check_highlights(const play::PlayState& state) {
  const files::PlayRecord& record = state.record;
  int highlighted = 0;
  for (int c = 1; c <= files::used_columns(record); ++c) {
    for (int r = 1; r <= files::used_quotation_rows(record); ++r) {
      highlighted += record.cell(c, r).highlight != 0;
      highlighted += record.cell(c, r + 4).highlight != 0;
    }
  }
  const files::BoardCell& cursor = record.cell(state.cursor_column, state.cursor_row);
  if (highlighted > 1 || (highlighted == 1 && cursor.highlight == 0)) __builtin_trap();
}

// The sheets of a playable record, at its start and solved, fit their page: 60 lines of at most
// 80 characters.
void make_sheets(const files::PlayRecord& record) {
  for (cli::SheetKind kind : {cli::SheetKind::kPuzzle, cli::SheetKind::kSolution}) {
    std::vector<std::string> lines = cli::text_sheet_lines(cli::make_sheet(record, kind));
    if (lines.size() > static_cast<std::size_t>(cli::kTextPageLines)) __builtin_trap();
    for (const std::string& line : lines) {
      std::size_t characters = 0;
      for (unsigned char c : line) characters += (c & 0xC0) != 0x80 ? 1 : 0;
      if (characters > 80) __builtin_trap();
    }
  }
}

void play_keys(program::Program& program, play::PlayState& state, const std::uint8_t* keys,
               std::size_t count) {
  const files::PlayRecord before = state.record;
  play::start_play(program, state);
  for (std::size_t i = 0; i < count; ++i) {
    std::uint8_t key = kPlayKeys[keys[i] % kPlayKeys.size()];
    if (play::act_on_key(program, state, key)) break;
    check_highlights(state);
    const int columns = state.record.column_count;
    const int rows = state.record.row_count;
    if (columns != before.column_count || rows != before.row_count) __builtin_trap();
    bool in_quotation = state.cursor_row >= 1 && state.cursor_row <= rows;
    bool in_letters = state.cursor_row >= 5 && state.cursor_row <= rows + 4;
    if (state.cursor_column < 1 || state.cursor_column > columns || !(in_quotation || in_letters)) {
      __builtin_trap();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  files::PlayRecordBytes bytes{};
  std::copy_n(data, std::min(size, bytes.size()), bytes.begin());
  const files::PlayRecord record = files::decode_play_record(bytes);
  const std::uint8_t* keys = data + std::min(size, bytes.size());
  const std::size_t key_count = std::min(size - std::min(size, bytes.size()), kMaxKeys);

  platform::ScriptedConsole console;
  program::Program program(console, {});
  play::PlayState state;
  state.record = record;
  state.author_name = std::string(reinterpret_cast<const char*>(keys), key_count);
  state.puzzle_number = 1;
  try {
    draw_everything(program, record, state.author_name);
    if (files::is_playable(record)) {
      make_sheets(record);
      play_keys(program, state, keys, key_count);
    } else {
      console.input(platform::KeyPress{' ', 0});  // closes the message box
      play::play_loaded_puzzle(program, state);
    }
  } catch (const platform::ScriptExhausted&) {
    // Only the virtual clock's limit ends a run early; nothing was wrong with the record.
  }
  return 0;
}
