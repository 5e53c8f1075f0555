// The quotation list: puzzles written as plain text, one block of "key: value" lines a puzzle,
// blocks apart by blank lines, "#" opening a comment line, UTF-8. "author:" comes once, before the
// first puzzle:
//
//   author: Brindlewick Classics
//
//   quotation: Honesty is the first chapter in the book of wisdom.
//   description: Where wisdom begins
//   phrase: THOMAS JEFFERSON
//   completion: name the man who wrote it.
//
// Every field holds only what the editor's fields accept, within their capacities; the quotation
// is split at a space into the editor's two lines of 50. Quotation and phrase are upper-cased as
// the editor does; description and completion keep their case.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "layout/puzzle_texts.h"

namespace olvarine::formats {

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
// character is at fault; the text of a line is never shown whole).
struct ListError {
  int line = 0;
  std::string message;
};

struct ListReading {
  QuotationList list;
  std::vector<ListError> errors;  // every error found, in the order of the lines
};

// Reads a list a line at a time and keeps only the block it is in: each puzzle is handed on as
// its block ends, each error as it is found, so that a list of any length costs one puzzle.
class QuotationListReader {
 public:
  // A puzzle whose block has no error, with its number (puzzles with errors are numbered too).
  using PuzzleFound = std::function<void(const ListedPuzzle& puzzle, int number)>;
  using ErrorFound = std::function<void(const ListError& error)>;

  QuotationListReader(PuzzleFound puzzle_found, ErrorFound error_found);
  ~QuotationListReader();
  QuotationListReader(const QuotationListReader&) = delete;
  QuotationListReader& operator=(const QuotationListReader&) = delete;

  void read_line(int number, std::string_view line);
  // A line too long to be read (its text is not shown): an error, and its puzzle is not handed on.
  void refuse_long_line(int number);
  // The end of the list, which ends the last block.
  void finish();

  // The author, once "author:" has been read.
  const std::string& author() const;
  // Puzzles found so far, with errors or without.
  int puzzle_count() const;

 private:
  class Blocks;
  std::unique_ptr<Blocks> blocks_;
};

// The whole list at once, for a text in memory: every error, and the puzzles without errors.
ListReading read_quotation_list(std::string_view text);

// The quotation's two lines as the editor holds them: all of it on line 1 when it has at most 50
// characters, otherwise split at the last space that leaves line 1 at most 50; false when line 2
// would still be longer than 50.
bool split_quotation(const std::string& quotation, std::string& line_1, std::string& line_2);

}  // namespace olvarine::formats
