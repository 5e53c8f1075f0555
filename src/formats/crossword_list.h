// A crossword file (ipuz or JPZ) read as a quotation list of one puzzle, for --check and --build:
// its texts go through the list's own reading, so that they are held to every rule of a list.
#pragma once

#include <string>

#include "formats/list_file.h"
#include "formats/quotation_list.h"

namespace olvarine::formats {

// Reads the file (found without regard to case, opened only when it is a regular file, refused
// unread when larger than a crossword file can be) and hands on its puzzle, or its errors, each
// naming the file and the field at fault.
ListFileReading read_crossword_list_file(const std::string& path,
                                         const QuotationListReader::PuzzleFound& puzzle_found,
                                         const ErrorFound& error_found);

}  // namespace olvarine::formats
