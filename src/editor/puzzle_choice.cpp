#include "editor/puzzle_choice.h"

#include <string>
#include <vector>

#include "files/source_file.h"
#include "program/file_choice.h"
#include "program/program.h"
#include "screen/list_chooser.h"

namespace olvarine::editor {
int choose_puzzle(program::Program& program) {
  std::vector<std::string> descriptions = program.source_file.puzzle_descriptions();
  std::vector<screen::ListEntry> entries;
  entries.reserve(descriptions.size());
  for (std::string& description : descriptions) entries.push_back({std::move(description)});
  // A file without puzzles gives 0 at once: there is no puzzle to choose.
  if (entries.empty()) return 0;
  return screen::choose_from_list(program.screen, entries, program::kPuzzleListTitle,
                                  program::kPuzzleListWidth);
}

}  // namespace olvarine::editor
