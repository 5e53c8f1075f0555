// A source record from someone else's file must never crash the editor: the bytes are decoded as a
// source record (cut or padded to its size) and checked; the solution is drawn from it whether it
// is sound or not, as the entry screens draw it; a sound record is copied to a play record, which
// must then be playable, and drawn as view puzzle shows it; and the record goes through the steps
// an edit runs on it (fitting its quotation, filling the board, building the phrase cells).
#include <algorithm>
#include <cstdint>
#include <string>

#include "board/board_display.h"
#include "files/play_record.h"
#include "files/play_record_check.h"
#include "files/record_conversion.h"
#include "files/source_record.h"
#include "files/source_record_check.h"
#include "layout/board_generation.h"
#include "layout/quotation_fitting.h"
#include "platform/scripted_console.h"
#include "program/framed_screen.h"
#include "program/program.h"

namespace {

using namespace olvarine;

void show_solved(program::Program& program, const files::SourceRecord& record,
                 const std::string& author_name) {
  const files::PlayRecord play = files::play_record_of(record);
  if (!files::is_playable(play)) __builtin_trap();
  program::draw_play_screen_frame(program.screen, author_name);
  board::draw_solution(program.screen, record);
  board::draw_letter_grid(program.screen, play);
  board::draw_instruction_lines(program.screen, play);
}

// What Edit does to the stored record before the author has typed anything new.
void run_edit_steps(program::Program& program, files::SourceRecord record) {
  if (layout::fit_quotation(record).failed) return;
  layout::count_space_cells(record);
  layout::fill_quotation_cells(record);
  board::draw_solution(program.screen, record);
  layout::fill_letter_rows(record, program.start_index_generator);
  layout::build_phrase_cells(record);
  board::draw_solution(program.screen, record);
  board::draw_letter_grid(program.screen, files::play_record_of(record));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  files::SourceRecordBytes bytes{};
  std::copy_n(data, std::min(size, bytes.size()), bytes.begin());
  const files::SourceRecord record = files::decode_source_record(bytes);
  // A record read and written back is byte-identical.
  if (files::encode_source_record(record) != bytes) __builtin_trap();

  platform::ScriptedConsole console;
  program::Program program(console, {});
  const std::string author_name = record.description.str().substr(0, 25);
  board::draw_solution(program.screen, record);
  if (files::is_sound_source_record(record)) show_solved(program, record, author_name);
  run_edit_steps(program, record);
  return 0;
}
