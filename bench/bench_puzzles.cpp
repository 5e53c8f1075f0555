/*
 * Builds benchmark puzzles from one fixed quotation, writes them through the record codecs, and
 * drives the program until a puzzle is on its play board. The source record takes its board from
 * the play record, so both kinds of file share one layout. One template writes both, with a header
 * record before the puzzles.
 */
#include "bench_puzzles.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "bench_terminal.h"

namespace olvarine::bench {
namespace {

constexpr int kColumns = 30;
constexpr int kRows = 4;
// Each row must be exactly 30 characters, as bench_board reads columns 1 to 30 without a length
// check; the trailing blanks pad the first and third rows.
const char* const kQuotation[kRows] = {
    "TIME IS WHAT WE WANT MOST BUT ", "WHAT WE USE WORST AND THE DAYS",
    "ARE LONG WHEN THE NIGHTS ARE  ", "SHORT FOR ALL WHO WAIT ON TIME"};

template <typename Record>
void write_records(const std::string& path, int puzzles, Record (*record)(int),
                   auto(*encode)(const Record&)) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  // Record 0 is the header, a default record with the author as its description, so 0 puzzles
  // still write one record and 3 write four.
  for (int number = 0; number <= puzzles; ++number) {
    Record next = number == 0 ? Record{} : record(number);
    if (number == 0) next.description = kAuthor;
    auto bytes = encode(next);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace

files::PlayRecord bench_board(int number) {
  files::PlayRecord record;
  record.column_count = kColumns;
  record.row_count = kRows;
  record.description = "Puzzle number " + std::to_string(number);
  record.completion_line = "say when.";
  // x0 is 10, so cells stand at screen columns 11, 13 and on to 69. The quotation takes screen
  // rows 4 to 10 and, with y2 at 11, the letters take rows 12 to 18, two apart.
  const int x0 = (80 - 2 * kColumns) / 2;
  const int y1 = 3;
  const int y2 = y1 + 2 * kRows;
  for (int c = 1; c <= kColumns; ++c) {
    for (int k = 1; k <= kRows; ++k) {
      files::BoardCell& quotation = record.cell(c, k);
      quotation.screen_column = static_cast<std::uint8_t>(x0 + 2 * c - 1);
      quotation.screen_row = static_cast<std::uint8_t>(y1 + 2 * k - 1);
      quotation.key_letter = static_cast<std::uint8_t>(kQuotation[k - 1][c - 1]);
      quotation.shown_letter = quotation.key_letter == ' ' ? files::kGapBlock : ' ';
      // The column's letters, turned round by the puzzle's number.
      files::BoardCell& letter = record.cell(c, k + 4);
      letter.screen_column = quotation.screen_column;
      letter.screen_row = static_cast<std::uint8_t>(y2 + 2 * k - 1);
      // In puzzle 1 the first column, T W A S from the top, becomes A S T W. The turn repeats
      // after four puzzles, so 1 and 5 differ only in description.
      char key = kQuotation[(k + number) % kRows][c - 1];
      letter.key_letter = static_cast<std::uint8_t>(key == ' ' ? 'E' : key);
      letter.shown_letter = letter.key_letter;
    }
  }
  return record;
}

files::SourceRecord bench_source_record(int number) {
  files::PlayRecord play = bench_board(number);
  files::SourceRecord source;
  source.quotation_line_1 = std::string(kQuotation[0]) + kQuotation[1];
  source.quotation_line_2 = std::string(kQuotation[2]) + kQuotation[3];
  for (int k = 0; k < kRows; ++k) source.layout_rows[static_cast<std::size_t>(k)] = kQuotation[k];
  source.column_count = play.column_count;
  source.row_count = play.row_count;
  source.description = "Puzzle number " + std::to_string(number);
  source.board = play.board;
  source.completion_line = play.completion_line.str();
  source.phrase = "EEEE";
  source.phrase_length = 4;
  return source;
}

void write_play_file(const std::string& path, int puzzles) {
  write_records<files::PlayRecord>(path, puzzles, bench_board, files::encode_play_record);
}

void write_source_file(const std::string& path, int puzzles) {
  write_records<files::SourceRecord>(path, puzzles, bench_source_record,
                                     files::encode_source_record);
}

ScratchFolder::ScratchFolder(const std::string& parent) {
  std::string pattern = parent + "/olvarine-bench-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make " + pattern);
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  // The error code keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

// Each key waits for the screen that takes it. The file's name is only looked for: Enter takes
// whatever entry is selected.
bool open_play_board(BenchTerminal& terminal, const std::string& play_file_base) {
  if (terminal.wait_until([&] { return shows_maker_screen(terminal); }) < 0) return false;
  terminal.send_text(" ");
  if (!terminal.wait_for_text_anywhere("O L V A R I N E")) return false;
  terminal.send_text("1");
  if (!terminal.wait_for_text(3, "Choose an Olvarine file")) return false;
  if (!terminal.wait_for_text_anywhere(play_file_base)) return false;
  terminal.send_key(VTERM_KEY_ENTER);
  if (!terminal.wait_for_text_anywhere("This Olvarine file was created by")) return false;
  terminal.send_text(" ");
  if (!terminal.wait_for_text(3, "Choose an Acrostic")) return false;
  terminal.settle(100);
  terminal.send_key(VTERM_KEY_ENTER);
  if (!terminal.wait_for_text(25, "F9-Save")) return false;
  terminal.settle();
  return true;
}

}  // namespace olvarine::bench
