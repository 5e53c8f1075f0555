// Turning a source record into the play record that players get.
#pragma once

#include "files/play_record.h"
#include "files/source_record.h"

namespace olvarine::files {

// The play record `old` with the column count, row count, description, board, completion line and
// phrase cells of the source record written over it. A short string takes the length and its
// characters only, so the old record's bytes after them stay as they were; the reserved field
// stays too.
PlayRecord play_record_over(const SourceRecord& source, PlayRecord old);

// The play record of the source record, made from zero: it depends on the source record alone.
PlayRecord play_record_of(const SourceRecord& source);

}  // namespace olvarine::files
