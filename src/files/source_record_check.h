// The check a source record passes before the editor shows it. A source file may come from
// someone else, so its string lengths, counts and screen positions are tested before they are
// drawn from.
#pragma once

#include "files/source_record.h"

namespace olvarine::files {

// True when every string field is within its capacity, the phrase length is 0..38, and the play
// record made from it can be drawn and played (files::is_playable).
bool is_sound_source_record(const SourceRecord& record);

}  // namespace olvarine::files
