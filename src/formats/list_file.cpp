#include "formats/list_file.h"

#include <cstring>
#include <string_view>

#include "files/file_names.h"
#include "formats/crossword_list.h"
#include "formats/crossword_reading.h"
#include "formats/line_reader.h"
#include "platform/regular_file.h"

namespace olvarine::formats {
namespace {

// Reads the list's lines into the reader; false, after its error line, when the file could not
// be read to its end or holds nothing at all.
bool read_list_lines(const std::string& path, platform::FileReader& file,
                     QuotationListReader& reader, const ErrorFound& error_found) {
  LineReader lines(file);
  std::string_view line;
  for (;;) {
    switch (lines.next(line)) {
      case LineReader::Next::kLine: reader.read_line(lines.line_number(), line); break;
      case LineReader::Next::kTooLong: reader.refuse_long_line(lines.line_number()); break;
      case LineReader::Next::kFailed:
        error_found(path + ": " + std::strerror(lines.error_number()));
        return false;
      case LineReader::Next::kEnd:
        reader.finish();
        if (lines.bytes_read() > 0) return true;
        error_found(path + ": the file is empty");
        return false;
    }
  }
}

}  // namespace

ListFileReading read_list_file(const std::string& path,
                               const QuotationListReader::PuzzleFound& puzzle_found,
                               const ErrorFound& error_found) {
  // A crossword file (ipuz, JPZ) is read as a list of its one puzzle.
  if (is_crossword_file_name(path))
    return read_crossword_list_file(path, puzzle_found, error_found);
  ListFileReading reading;
  // Found without regard to case, as the program finds every puzzle file.
  platform::FileReader file(files::resolve_name(path));
  if (!file.is_open()) {
    error_found(path + ": " +
                platform::describe_open_failure(file.error_number(), "a quotation list"));
    return reading;
  }
  bool form_errors = false;
  QuotationListReader reader(puzzle_found, [&](const ListError& error) {
    form_errors = true;
    error_found(path + ":" + std::to_string(error.line) + ": " + error.message);
  });
  const bool read_to_end = read_list_lines(path, file, reader, error_found);
  reading.puzzle_count = reader.puzzle_count();
  reading.author = reader.author();
  reading.whole = read_to_end && !form_errors;
  if (reading.whole && reading.puzzle_count == 0) {
    error_found(path +
                ": no puzzle in the list; a puzzle is a block of lines that begins with "
                "'quotation:'");
    reading.whole = false;
  }
  return reading;
}

}  // namespace olvarine::formats
