#include "cli/puzzle_reading.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <utility>

#include "cli/error_report.h"
#include "files/file_names.h"
#include "files/play_record_check.h"
#include "files/puzzle_limits.h"
#include "files/source_record_check.h"
#include "formats/crossword_list.h"
#include "formats/crossword_reading.h"
#include "formats/line_reader.h"
#include "layout/board_generation.h"
#include "layout/entry_steps.h"
#include "layout/puzzle_building.h"
#include "platform/regular_file.h"
#include "strings/letter_case.h"
#include "strings/string_operations.h"

namespace olvarine::cli {
namespace {

// More records than any puzzle file of the program holds; a longer file is not read further.
constexpr std::size_t kMostRecordsRead = 10 * files::kMaxPuzzles;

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

// Reads a record file one record at a time: the header, then each puzzle, decoded, checked and
// handed to `take`, which says whether the record was sound.
template <std::size_t kSize, typename Decode, typename Take>
bool read_records(const std::string& path, platform::FileReader& file,
                  const formats::ErrorFound& error_found, Decode decode, Take take) {
  std::vector<char> bytes(kSize);
  const std::string kind =
      strings::ends_with_ignoring_case(path, ".ols") ? "source file" : "play file";
  bool sound = true;
  std::size_t records = 0;
  std::size_t got = 0;
  for (; records <= kMostRecordsRead; ++records) {
    got = file.read(bytes);
    if (got < kSize) break;  // a part-record at the end is not counted
    if (records == kMostRecordsRead) {
      error_found(path + ": more than " + std::to_string(kMostRecordsRead - 1) +
                  " puzzles, and a " + kind + " holds at most " +
                  std::to_string(files::kMaxPuzzles) + "; the rest is not read");
      return false;
    }
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
    auto record = decode(std::span<const std::uint8_t, kSize>(data, kSize));
    if (records > 0 && !take(record, static_cast<int>(records))) {
      error_found(path + ": puzzle " + std::to_string(records) + " is damaged");
      sound = false;
    }
  }
  if (file.failed()) {
    error_found(path + ": " + std::strerror(file.error_number()));
    return false;
  }
  if (records == 0) {
    error_found(path + (got == 0 ? ": the file is empty"
                                 : ": " + std::to_string(got) + " bytes, less than one record of " +
                                       std::to_string(kSize) + ": not a " + kind));
    return false;
  }
  if (records == 1) {
    error_found(path + ": the " + kind + "'s header alone, no puzzle");
    return false;
  }
  return sound;
}

// What stands in for a blank description or completion line while a listed puzzle is checked.
constexpr std::string_view kStandInLine = "-";

// A listed puzzle as the check sees it, from the entry its texts made.
PuzzleToCheck puzzle_of_entry(const formats::ListedPuzzle& listed, int number,
                              const layout::PuzzleEntry& entry) {
  PuzzleToCheck puzzle;
  puzzle.number = number;
  puzzle.line = listed.line;
  puzzle.fit = entry.fit;
  puzzle.quotation = listed.quotation;
  if (!listed.texts.phrase.empty()) {
    puzzle.phrase_letters = layout::phrase_letter_count(listed.texts.phrase);
  }
  bool has_layout = !entry.fit.failed || entry.fit.fit_code == layout::kFitTooManySpaces;
  if (!has_layout) return puzzle;
  if (entry.step == layout::EntryStep::kFinished) {
    take_board(entry.draft, puzzle);
    return puzzle;
  }
  // No board: the quotation cells alone, each column's own letters below them.
  files::SourceRecord record = entry.draft;
  layout::fill_quotation_cells(record);
  for (int c = 1; c <= record.column_count; ++c) {
    for (int r = 1; r <= record.row_count; ++r) {
      record.cell(c, r + 4).key_letter = record.cell(c, r).key_letter;
    }
  }
  take_board(record, puzzle);
  return puzzle;
}

}  // namespace

PuzzleToCheck puzzle_from_list(const formats::ListedPuzzle& listed, int number) {
  // Boards drawn here are for checking alone: their start indices do not matter to the readings.
  layout::StartIndexGenerator generator;
  // Nor do the description and the completion line, which the editor will not leave blank and
  // --build refuses by name: a puzzle without them is laid out and read on its board all the same.
  layout::PuzzleTexts texts = listed.texts;
  if (strings::is_blank(texts.description)) texts.description = kStandInLine;
  if (strings::is_blank(texts.completion_line)) texts.completion_line = kStandInLine;
  return puzzle_of_entry(listed, number, layout::make_puzzle(texts, generator));
}

MadePuzzle puzzle_from_list(const formats::ListedPuzzle& listed, int number,
                            layout::StartIndexGenerator& generator) {
  layout::PuzzleEntry entry = layout::make_puzzle(listed.texts, generator);
  MadePuzzle made;
  // A blank line stops the entry where the check goes on with a stand-in: that one is laid out
  // again, on a board of its own.
  made.puzzle =
      strings::is_blank(listed.texts.description) || strings::is_blank(listed.texts.completion_line)
          ? puzzle_from_list(listed, number)
          : puzzle_of_entry(listed, number, entry);
  if (entry.step == layout::EntryStep::kFinished) made.record = std::move(entry.draft);
  return made;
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
  if (formats::split_quotation(puzzle.quotation, line_1, line_2))
    puzzle.fit = fit_of(line_1, line_2);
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

PuzzleFileReading read_puzzle_file(const std::string& path,
                                   const std::function<void(const PuzzleToCheck&)>& puzzle_read,
                                   const formats::ErrorFound& error_found) {
  PuzzleFileReading reading;
  const bool source = strings::ends_with_ignoring_case(path, ".ols");
  if (!source && !strings::ends_with_ignoring_case(path, ".olp")) {
    formats::ListFileReading list = formats::read_list_file(
        path,
        [&](const formats::ListedPuzzle& listed, int number) {
          puzzle_read(puzzle_from_list(listed, number));
        },
        error_found);
    reading.unreadable = !list.whole;
    if (list.whole && strings::is_blank(list.author)) {
      error_found(path + ": " + std::string(kNoAuthor));
      reading.lacks_author = true;
    }
    return reading;
  }
  platform::FileReader file(files::resolve_name(path));
  if (!file.is_open()) {
    error_found(path + ": " + describe_open_failure(file.error_number(), "a puzzle file"));
    reading.unreadable = true;
    return reading;
  }
  bool sound = false;
  if (source) {
    sound =
        read_records<files::kSourceRecordSize>(path, file, error_found, files::decode_source_record,
                                               [&](const files::SourceRecord& r, int n) {
                                                 if (!files::is_sound_source_record(r))
                                                   return false;
                                                 puzzle_read(puzzle_from_source_record(r, n));
                                                 return true;
                                               });
  } else {
    sound = read_records<files::kPlayRecordSize>(path, file, error_found, files::decode_play_record,
                                                 [&](const files::PlayRecord& r, int n) {
                                                   if (!files::is_playable(r)) return false;
                                                   puzzle_read(puzzle_from_play_record(r, n));
                                                   return true;
                                                 });
  }
  reading.unreadable = !sound;
  return reading;
}

}  // namespace olvarine::cli
