// A quotation list read from its file, or a crossword file read as a list of its one puzzle: the
// puzzles handed on one at a time, and every error as a line that names the file.
#pragma once

#include <functional>
#include <string>

#include "formats/quotation_list.h"

namespace olvarine::formats {

// A line of an error found in a file: "FILE:LINE: what" or "FILE: what".
using ErrorFound = std::function<void(const std::string& line)>;

// What reading a quotation list found, beside the puzzles and the errors handed on.
struct ListFileReading {
  bool whole = false;  // read to its end without an error: not empty, and with a puzzle
  int puzzle_count = 0;
  std::string author;
};

// Reads the quotation list as a stream (found without regard to case, opened only when it is a
// regular file), handing on each puzzle without errors as its block ends and every error as a
// line; what is held never grows with the file. An empty file, a list without a puzzle, a line
// too long to read and a failed read are errors too.
ListFileReading read_list_file(const std::string& path,
                               const QuotationListReader::PuzzleFound& puzzle_found,
                               const ErrorFound& error_found);

}  // namespace olvarine::formats
