// Auto mode on the screen: the puzzle solved word by word in front of the player, from the start
// position, until every word is filled or a key is waiting.
#pragma once

#include <string_view>

#include "files/play_record.h"

namespace olvarine::program {
struct Program;
}

namespace olvarine::play {

// Redraws the board at the start position under the Auto mode bar and takes the steps of each word
// in turn, drawing what each changed and pausing after it; returns before the next word as soon as
// a key is waiting and leaves that key for the caller to discard. In the reader mode each word is
// said as it begins, and the focus follows its letters.
void run_auto_mode(program::Program& program, files::PlayRecord& record,
                   std::string_view author_name);

}  // namespace olvarine::play
