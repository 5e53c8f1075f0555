#include "cli/puzzle_reading.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>

#include "cli/file_reading.h"
#include "files/file_names.h"
#include "files/play_record_check.h"
#include "files/puzzle_limits.h"
#include "files/source_record_check.h"
#include "layout/board_generation.h"
#include "layout/puzzle_building.h"
#include "strings/string_operations.h"

namespace olvarine::cli {
namespace {

// More records than any puzzle file of the program holds; a longer file is not read further.
constexpr std::size_t kMostRecordsRead = 10 * files::kMaxPuzzles;

std::string lower_case(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

bool ends_with_extension(const std::string& path, std::string_view extension) {
  return lower_case(path).ends_with(extension);
}

// The quotation rows and letter rows of a board whose shape has been checked.
template <typename Record>
void take_board(const Record& record, PuzzleToCheck& puzzle) {
  puzzle.laid_out = true;
  puzzle.row_count = record.row_count;
  puzzle.column_count = record.column_count;
  puzzle.board.rows.assign(static_cast<std::size_t>(record.row_count), std::string());
  puzzle.board.column_letters.assign(static_cast<std::size_t>(record.column_count), std::string());
  for (int c = 1; c <= record.column_count; ++c) {
    for (int r = 1; r <= record.row_count; ++r) {
      char key = static_cast<char>(record.cell(c, r).key_letter);
      puzzle.board.rows[static_cast<std::size_t>(r - 1)] += key;
      if (key == ' ') ++puzzle.space_cells;
      puzzle.board.column_letters[static_cast<std::size_t>(c - 1)] +=
          static_cast<char>(record.cell(c, r + 4).key_letter);
    }
  }
}

// The quotation the rows hold: each row's words, rows joined by one space.
std::string quotation_of_rows(const std::vector<std::string>& rows) {
  std::string text;
  for (const std::string& row : rows) {
    std::string words = strings::collapse_doubles(row, ' ');
    std::size_t first = words.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    words = words.substr(first, words.find_last_not_of(' ') - first + 1);
    text += (text.empty() ? "" : " ") + words;
  }
  return text;
}

// The fit of the quotation lines, on a copy: the record in hand keeps its layout.
layout::FitResult fit_of(const std::string& line_1, const std::string& line_2) {
  files::SourceRecord scratch;
  scratch.quotation_line_1 = line_1;
  scratch.quotation_line_2 = line_2;
  return layout::fit_quotation(scratch);
}

void read_list(const std::string& path, std::string_view text, PuzzleFile& file) {
  ListReading reading = read_quotation_list(text);
  for (const ListError& error : reading.errors) {
    file.errors.push_back(path + ":" + std::to_string(error.line) + ": " + error.message);
  }
  if (!file.errors.empty()) return;
  file.author = reading.list.author;
  files::SourceRecord record;
  int number = 0;
  for (const ListedPuzzle& listed : reading.list.puzzles) {
    file.puzzles.push_back(puzzle_from_list(listed, ++number, record));
  }
}

// The records of a puzzle file; a part-record at the end is not counted.
template <std::size_t kSize, typename Decode, typename Take>
void read_records(const std::string& path, const FileBytes& bytes, PuzzleFile& file, Decode decode,
                  Take take) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.bytes.data());
  std::size_t records = std::min(bytes.bytes.size() / kSize, kMostRecordsRead);
  for (std::size_t n = 0; n < records; ++n) {
    auto record = decode(std::span<const std::uint8_t, kSize>(data + n * kSize, kSize));
    if (n == 0) {
      file.author = record.description.str();
      continue;
    }
    if (!take(record, static_cast<int>(n))) {
      file.errors.push_back(path + ": puzzle " + std::to_string(n) + " is damaged");
    }
  }
  if (bytes.outcome == FileReading::kFailed) file.errors.push_back(path + ": cannot be read");
}

}  // namespace

PuzzleToCheck puzzle_from_list(const ListedPuzzle& listed, int number,
                               files::SourceRecord& record) {
  PuzzleToCheck puzzle;
  puzzle.number = number;
  puzzle.line = listed.line;
  record = files::SourceRecord{};
  // Boards drawn here are for checking alone: their start indices do not matter to the readings.
  layout::StartIndexGenerator generator;
  layout::PuzzleMaking making = layout::make_puzzle(record, listed.texts, generator);
  puzzle.fit = making.fit;
  puzzle.quotation = listed.quotation;
  if (!listed.texts.phrase.empty()) {
    puzzle.phrase_letters = layout::phrase_letter_count(listed.texts.phrase);
  }
  bool has_layout = !making.fit.failed || making.fit.fit_code == layout::kFitTooManySpaces;
  if (!has_layout) return puzzle;
  if (!making.generated) {
    // No board: the quotation cells alone, each column's own letters below them.
    layout::fill_quotation_cells(record);
    for (int c = 1; c <= record.column_count; ++c) {
      for (int r = 1; r <= record.row_count; ++r) {
        record.cell(c, r + 4).key_letter = record.cell(c, r).key_letter;
      }
    }
  }
  take_board(record, puzzle);
  return puzzle;
}

PuzzleToCheck puzzle_from_source_record(const files::SourceRecord& record, int number) {
  PuzzleToCheck puzzle;
  puzzle.number = number;
  puzzle.fit = fit_of(record.quotation_line_1.str(), record.quotation_line_2.str());
  take_board(record, puzzle);
  puzzle.quotation = quotation_of_rows(puzzle.board.rows);
  puzzle.phrase_letters = layout::phrase_letter_count(record.phrase.str());
  return puzzle;
}

PuzzleToCheck puzzle_from_play_record(const files::PlayRecord& record, int number) {
  PuzzleToCheck puzzle;
  puzzle.number = number;
  take_board(record, puzzle);
  puzzle.quotation = quotation_of_rows(puzzle.board.rows);
  std::string line_1;
  std::string line_2;
  if (split_quotation(puzzle.quotation, line_1, line_2)) puzzle.fit = fit_of(line_1, line_2);
  // A play record keeps no phrase length: the phrase cells tell it, laid out as generation lays
  // them, centred on their row.
  const files::BoardCell& first = record.phrase_cells[0];
  int length = layout::kScreenColumns / 2 - first.screen_column;
  bool centred = length >= 1 && length <= files::kPhraseCells;
  for (int i = 1; centred && i <= length; ++i) {
    const files::BoardCell& cell = record.phrase_cells[static_cast<std::size_t>(i - 1)];
    centred = cell.screen_row == layout::kPhraseScreenRow &&
              cell.screen_column == layout::phrase_cell_screen_column(length, i);
  }
  if (centred) puzzle.phrase_letters = length;
  return puzzle;
}

PuzzleFile read_puzzle_file(const std::string& path) {
  PuzzleFile file;
  // Found without regard to case, as the program finds every puzzle file.
  std::string name = files::resolve_name(path);
  bool source = ends_with_extension(path, ".ols");
  bool play = ends_with_extension(path, ".olp");
  // A puzzle file is read no further than the records that are looked at.
  std::size_t most = source ? kMostRecordsRead * files::kSourceRecordSize
                     : play ? kMostRecordsRead * files::kPlayRecordSize
                            : std::numeric_limits<std::size_t>::max();
  FileBytes bytes = read_file(name, most);
  if (bytes.outcome == FileReading::kNotOpened) {
    file.errors.push_back(path + ": cannot be read");
    return file;
  }
  if (source) {
    read_records<files::kSourceRecordSize>(
        path, bytes, file, files::decode_source_record, [&](const files::SourceRecord& r, int n) {
          if (!files::is_sound_source_record(r)) return false;
          file.puzzles.push_back(puzzle_from_source_record(r, n));
          return true;
        });
  } else if (play) {
    read_records<files::kPlayRecordSize>(path, bytes, file, files::decode_play_record,
                                         [&](const files::PlayRecord& r, int n) {
                                           if (!files::is_playable(r)) return false;
                                           file.puzzles.push_back(puzzle_from_play_record(r, n));
                                           return true;
                                         });
  } else if (bytes.outcome == FileReading::kFailed) {
    file.errors.push_back(path + ": cannot be read");
  } else {
    read_list(path, bytes.bytes, file);
  }
  return file;
}

}  // namespace olvarine::cli
