// The play file: play records of 2502 bytes, record 0 the header with the author's name, records 1..N
// the puzzles. Every failure of a file operation throws platform::RunTimeError.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "files/play_record.h"
#include "files/record_file.h"

namespace olvarine::files {

inline constexpr int kMaxPuzzles = 200;
inline constexpr std::size_t kPuzzleNameLength = 60;

class PlayFile {
 public:
  // Opens base + ".OLP" (found without regard to case) for reading and writing, reads record 0 and
  // puts its description into author_name.
  void open_for_play(const std::string& base_name, std::string& author_name);
  // Whole records in the file minus the header.
  int puzzle_count();
  // Reopens, skips the header, reads records 1..N (at most kMaxPuzzles) through the buffer and returns
  // their descriptions cut to 60 characters; reopens again afterwards.
  std::vector<std::string> list_puzzles(PlayRecord& buffer);
  // Reopens, reads record n (1..N) into the buffer.
  void load_puzzle(int n, PlayRecord& buffer);
  // Clears the buffer's highlight flags, writes it as record n, closes and opens the file again.
  void save_position(int n, PlayRecord& buffer);
  void close();
  bool is_open() const { return file_.is_open(); }
  const std::string& name() const { return file_.name(); }

 private:
  RecordFile file_{kPlayRecordSize};
};

}  // namespace olvarine::files
