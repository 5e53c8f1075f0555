// Choosing a puzzle of the open source file from the list of its descriptions.
#pragma once

namespace olvarine::program {
struct Program;
}

namespace olvarine::editor {

// The source file's puzzles in the "Olvarine" list: the puzzle number chosen, or 0 when the author
// leaves the list (or the file holds no puzzles). The file is positioned at its start.
int choose_puzzle(program::Program& program);

}  // namespace olvarine::editor
