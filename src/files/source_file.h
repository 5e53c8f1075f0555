// The source file: source records of 2800 bytes, record 0 the header with the author's name.
// Every failure of a file operation throws platform::RunTimeError.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "files/record_file.h"
#include "files/source_record.h"

namespace olvarine::files {

class SourceFile {
 public:
  RecordFile& file() { return file_; }
  void read_source_record(std::int64_t n, SourceRecord& buffer);
  void write_source_record(std::int64_t n, const SourceRecord& buffer);
  int puzzle_count();
  // Reopens at record 0, reads the header and records 1..N (at most 200) through the buffer and
  // returns their descriptions cut to 60 characters; reopens at record 0 again.
  std::vector<std::string> puzzle_descriptions(SourceRecord& buffer);

 private:
  RecordFile file_{kSourceRecordSize};
};

}  // namespace olvarine::files
