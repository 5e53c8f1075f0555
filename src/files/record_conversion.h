// Turning a source record into the play record that players get.
#pragma once

#include "files/play_record.h"
#include "files/source_record.h"

namespace olvarine::files {

// Copies column count, row count, description, board, completion line and phrase cells from the
// source record into the play record. A short string takes the length and its characters only, so
// the play record's bytes after them stay as they were; the reserved field is not written.
void copy_to_play_record(const SourceRecord& source, PlayRecord& play);

// The play record of the source record, made from zero: it depends on the source record alone.
PlayRecord play_record_of(const SourceRecord& source);

}  // namespace olvarine::files
