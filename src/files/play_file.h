// The play file: play records of 2502 bytes, record 0 the header with the author's name,
// records 1..N the puzzles. Every failure of a file operation throws platform::RunTimeError.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "files/puzzle_limits.h"
#include "files/record_file.h"
#include "files/record_sizes.h"

namespace olvarine::files {

struct PlayRecord;

inline constexpr const char* kPlayFileExtension = ".OLP";

class PlayFile {
 public:
  // Opens base + ".OLP" (found without regard to case) for reading and writing, or for reading
  // alone where the user may not write it (the file, or the medium, is read-only), reads record 0
  // and returns its description: the author's name.
  std::string open_for_play(const std::string& base_name);
  // The same for a play file already found on disk, opened by exactly that name.
  std::string open_for_play_named(const std::string& file_name);
  // The puzzles the file offers: its whole records minus the header, at most kMaxPuzzles.
  int puzzle_count();
  // The puzzles the file holds: its whole records minus the header, however many.
  std::int64_t puzzles_held();
  // Reopens, skips the header, reads records 1..puzzle_count() and returns their descriptions cut
  // to 60 characters; reopens again afterwards.
  std::vector<std::string> list_puzzles();
  // Reopens and returns record n (1..puzzle_count()).
  PlayRecord load(int n);
  enum class SaveResult { kSaved, kReadOnly, kChangedElsewhere };
  // Writes the position, its highlight flags cleared, as record n, closes and opens the file again.
  // A file opened for reading alone is not touched (kReadOnly). Only the same puzzle is written
  // over: record n of the file of that name (opened anew, in case the file was replaced by a
  // rebuild) must hold the puzzle being played, else nothing is written (kChangedElsewhere). A
  // file that its name no longer stands for once written (a rebuild renamed a new one over it in
  // between) did not keep the position either: kChangedElsewhere.
  SaveResult save_position(int n, PlayRecord position);
  // A hook for tests, run by save_position between opening the file anew and writing the position:
  // where another program may replace the file. The program itself never sets one.
  void inject_before_position_write(std::function<void()> hook) {
    before_position_write_ = std::move(hook);
  }
  void close();
  bool is_open() const { return file_.is_open(); }
  // Whether positions can be saved in the open file.
  bool writable() const { return writable_; }
  RecordFile& file() { return file_; }
  const std::string& name() const { return file_.name(); }

 private:
  void check_puzzle_number(int n);
  PlayRecord read_record();
  void reopen();

  RecordFile file_{kPlayRecordSize};
  bool writable_ = true;
  std::function<void()> before_position_write_;
};

}  // namespace olvarine::files
