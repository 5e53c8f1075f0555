/*
 * Reads the chosen puzzles of a play or source file into play records. The extension decides the
 * record size and the decoder, record 0 is the header that gives the author, and puzzle n is
 * record n. A choice of 0, which parse_puzzle_choice returns for "all", runs through the whole
 * file. Run-time errors met while opening or reading are turned into SheetError.
 */
#include "sheets/sheet_file.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>

#include "files/file_names.h"
#include "files/play_record_check.h"
#include "files/puzzle_limits.h"
#include "files/record_conversion.h"
#include "files/record_file.h"
#include "files/source_record.h"
#include "files/source_record_check.h"
#include "platform/regular_file.h"
#include "platform/run_time_error.h"
#include "strings/letter_case.h"
#include "strings/string_operations.h"

namespace olvarine::sheets {
namespace {

// One record, decoded and checked, as the play side would get it.
files::PlayRecord decode_checked(PuzzleFileKind kind, std::span<const std::uint8_t> bytes,
                                 bool& sound) {
  files::PlayRecord play;
  if (kind == PuzzleFileKind::kPlay) {
    // The fixed-size view needs at least that many bytes; callers size their buffer by the file's
    // record size, which was chosen for the same kind.
    play = files::decode_play_record(bytes.first<files::kPlayRecordSize>());
    sound = files::is_playable(play);
  } else {
    files::SourceRecord source =
        files::decode_source_record(bytes.first<files::kSourceRecordSize>());
    // The check is made on the source record itself, but the conversion follows whatever it says,
    // so a caller must look at `sound` before relying on the result.
    sound = files::is_sound_source_record(source);
    play = files::play_record_of(source);
  }
  return play;
}

// The name in the header record's description, which either kind of record keeps.
std::string author_in_header(files::RecordFile& file, PuzzleFileKind kind) {
  std::vector<std::uint8_t> bytes(file.record_size());
  file.seek(0);
  file.read(bytes);
  bool playable = false;  // a header is no puzzle
  return strings::trim_right(decode_checked(kind, bytes, playable).description.str(), ' ');
}

SheetPuzzles read_puzzles(files::RecordFile& file, PuzzleFileKind kind, int choice) {
  // The header takes one record, so 36 records make 35 puzzles. An empty file gives -1, which the
  // test for no puzzles also catches. Records past kMaxPuzzles are left out of the count.
  std::int64_t puzzles = std::min<std::int64_t>(file.size_in_records() - 1, files::kMaxPuzzles);
  const std::string& name = file.name();
  if (puzzles <= 0) throw SheetError(name + ": the file holds no puzzles");
  if (choice > puzzles) {
    throw SheetError(name + ": there is no puzzle " + std::to_string(choice) + ", the file holds " +
                     std::to_string(puzzles));
  }
  int first = choice == 0 ? 1 : choice;
  int last = choice == 0 ? static_cast<int>(puzzles) : choice;
  SheetPuzzles chosen;
  chosen.origin.file_name = files::last_component(name);
  chosen.origin.author = author_in_header(file, kind);
  chosen.origin.puzzle_count = static_cast<int>(puzzles);
  chosen.first_number = first;
  std::vector<std::uint8_t> bytes(file.record_size());
  // Reading the header moved the file's position, so it is set again here; the reads in the loop
  // then follow on one another.
  file.seek(first);
  for (int n = first; n <= last; ++n) {
    file.read(bytes);
    bool sound = false;
    chosen.records.push_back(decode_checked(kind, bytes, sound));
    // The record is already in the list, but the throw discards the whole list. With "all", one
    // damaged puzzle therefore fails the whole request.
    if (!sound) throw SheetError(name + ": puzzle " + std::to_string(n) + " is damaged");
  }
  return chosen;
}

}  // namespace

PuzzleFileKind puzzle_file_kind(const std::string& file_name) {
  if (strings::ends_with_ignoring_case(file_name, ".olp")) return PuzzleFileKind::kPlay;
  if (strings::ends_with_ignoring_case(file_name, ".ols")) return PuzzleFileKind::kSource;
  throw SheetError(file_name + ": not a play file (.OLP) or a source file (.ols)");
}

int parse_puzzle_choice(const std::string& file_name, const std::string& text) {
  if (text == "all") return 0;
  bool digits = !text.empty() && text.size() <= 6 &&
                std::all_of(text.begin(), text.end(),
                            [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
  // At most six digits get here, so std::stoi cannot overflow. "007" gives 7, while "0", "-1",
  // "12x" and an empty text all give 0 and are refused.
  int number = digits ? std::stoi(text) : 0;
  if (number < 1) {
    throw SheetError(file_name + ": \"" + text + "\" is not a puzzle number (1, 2, ... or all)");
  }
  return number;
}

SheetPuzzles read_sheet_puzzles(const std::string& file_name, int choice) {
  PuzzleFileKind kind = puzzle_file_kind(file_name);
  files::RecordFile file(kind == PuzzleFileKind::kPlay ? files::kPlayRecordSize
                                                       : files::kSourceRecordSize);
  file.assign(files::resolve_name(file_name));  // without regard to case, as everywhere
  try {
    // Opened only when it is a regular file, and without waiting on anything else.
    file.open(files::FileAccess::kReadOnly);
    // A SheetError thrown in here is not a RunTimeError, so it passes the handler below with its
    // own message.
    return read_puzzles(file, kind, choice);
  } catch (const platform::RunTimeError& error) {
    throw SheetError(file_name + ": " +
                     platform::describe_open_failure(error.error_number(), "a puzzle file"));
  }
}

}  // namespace olvarine::sheets
