/*
 * Builds play records from source records field by field; strings are passed on as text, and
 * play_record_of starts from a fresh record so that nothing older shows through.
 */
#include "files/record_conversion.h"

namespace olvarine::files {

void copy_to_play_record(const SourceRecord& source, PlayRecord& play) {
  play.column_count = source.column_count;
  play.row_count = source.row_count;
  play.description.assign(source.description.str());
  play.board = source.board;
  play.completion_line.assign(source.completion_line.str());
  play.phrase_cells = source.phrase_cells;
}

PlayRecord play_record_of(const SourceRecord& source) {
  PlayRecord play;
  copy_to_play_record(source, play);
  return play;
}

}  // namespace olvarine::files
