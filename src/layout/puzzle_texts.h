// The texts of a puzzle, apart from the entry steps that take them, for what reads them from
// elsewhere without making a puzzle.
#pragma once

#include <string>

namespace olvarine::layout {

// The texts of one puzzle as the author would type them into the entry fields.
struct PuzzleTexts {
  std::string quotation_line_1;
  std::string quotation_line_2;
  std::string description;
  std::string phrase;
  std::string completion_line;
};

}  // namespace olvarine::layout
