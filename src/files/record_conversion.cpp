#include "files/record_conversion.h"

namespace olvarine::files {

PlayRecord play_record_over(const SourceRecord& source, PlayRecord play) {
  play.column_count = source.column_count;
  play.row_count = source.row_count;
  play.description.assign(source.description.str());
  play.board = source.board;
  play.completion_line.assign(source.completion_line.str());
  play.phrase_cells = source.phrase_cells;
  return play;
}

PlayRecord play_record_of(const SourceRecord& source) {
  return play_record_over(source, PlayRecord{});
}

}  // namespace olvarine::files
