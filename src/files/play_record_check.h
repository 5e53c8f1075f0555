// The check a play record passes before it is drawn or played. A play file comes from anywhere, so
// its counts, screen positions, source rows and string lengths are tested before they are used.
#pragma once

#include "files/play_record.h"
#include "platform/screen_size.h"

namespace olvarine::files {

using platform::kScreenColumns;
using platform::kScreenRows;

// True when the record can be drawn and played safely: column count 1..38, row count 3 or 4,
// every used cell on the 80x25 screen, every quotation cell's source row 0 or a used letter row,
// and the description and completion line within their capacity.
bool is_playable(const PlayRecord& record);

}  // namespace olvarine::files
