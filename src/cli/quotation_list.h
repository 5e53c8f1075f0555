// The quotation list: puzzles written as plain text, one block of "key: value" lines a puzzle,
// blocks apart by blank lines, "#" opening a comment line, UTF-8. "author:" comes once, before the
// first puzzle:
//
//   author: Brindlewick Classics
//
//   quotation: Well done is better than well said.
//   description: Deeds and words
//   phrase: BENJAMIN FRANKLIN
//   completion: tell who said it.
//
// Every field holds only what the editor's fields accept, within their capacities; the quotation
// is split at a space into the editor's two lines of 50. Quotation and phrase are upper-cased as
// the editor does; description and completion keep their case.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "layout/puzzle_building.h"

namespace olvarine::cli {

struct ListedPuzzle {
  int line = 0;           // the line of its first key
  std::string quotation;  // upper-cased, as written on its line
  layout::PuzzleTexts texts;
};

struct QuotationList {
  std::string author;
  std::vector<ListedPuzzle> puzzles;
};

// An error of the list's form: its line and what is wrong (the column and the character, where a
// character is at fault).
struct ListError {
  int line = 0;
  std::string message;
};

struct ListReading {
  QuotationList list;
  std::vector<ListError> errors;  // every error found, in the order of the lines
};

// The list's text, line by line (a line ends with LF or CR LF).
ListReading read_quotation_list(std::string_view text);

// The quotation's two lines as the editor holds them: all of it on line 1 when it has at most 50
// characters, otherwise split at the last space that leaves line 1 at most 50; false when line 2
// would still be longer than 50.
bool split_quotation(const std::string& quotation, std::string& line_1, std::string& line_2);

}  // namespace olvarine::cli
