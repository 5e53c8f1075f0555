// The source file: source records of 2800 bytes, record 0 the header with the author's name.
// Every failure of a file operation throws platform::RunTimeError.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "files/file_lock.h"
#include "files/puzzle_limits.h"
#include "files/record_file.h"
#include "files/record_sizes.h"

namespace olvarine::files {

struct SourceRecord;

class SourceFile {
 public:
  RecordFile& file() { return file_; }
  // The editor's lock on the file it edits, held from the file's opening to the end of editing.
  FileLock& lock() { return lock_; }
  // Makes the open file the one the editor holds: from now on every write first checks that the
  // file's name still stands for it.
  void hold_open_file() { held_ = file_.identity(); }
  // Throws FileChangedElsewhere when a file is held and its name no longer stands for it, or the
  // open file is another.
  void check_still_held();
  // Closes the file, lets go of it and of its lock.
  void end_editing();
  SourceRecord read(std::int64_t n);
  // Throws FileChangedElsewhere, writing nothing, when the file held is no longer the file of its
  // name (or the open file is not the one held).
  void write_source_record(std::int64_t n, const SourceRecord& buffer);
  // Whole records in the file minus the header (a trailing part-record is not counted); not capped,
  // so that a puzzle is always appended after the last one.
  int puzzle_count();
  // Reopens at record 0, reads records 1..N (at most kMaxPuzzles) and returns their descriptions
  // cut to 60 characters; reopens at record 0 again.
  std::vector<std::string> puzzle_descriptions();

 private:
  RecordFile file_{kSourceRecordSize};
  FileLock lock_;
  std::optional<FileIdentity> held_;
};

// The puzzle entry steps as the editor runs them on a draft: the puzzle the author saved, or none
// when the author abandoned it.
using EnterPuzzle = std::function<std::optional<SourceRecord>(SourceRecord draft)>;

enum class AddResult { kAdded, kAbandoned, kFileFull };

// Add: refuses at once (kFileFull, nothing run, nothing written) when the file already holds
// kMaxPuzzles puzzles; otherwise runs the entry steps on a cleared draft and, when the author
// saved, appends the puzzle as the new last one.
AddResult add_puzzle(SourceFile& source_file, const EnterPuzzle& enter_puzzle);

// Edit puzzle n: reads it, runs the entry steps on it; writes it back when saved. Returns the
// puzzle as written, or none when the author abandoned it (the file keeps the stored one).
std::optional<SourceRecord> edit_puzzle(SourceFile& source_file, int n,
                                        const EnterPuzzle& enter_puzzle);

// Inverts the deleted mark of the puzzle (0 becomes 1, anything else 0) and writes it as record n.
// Returns the puzzle as written.
SourceRecord mark_or_unmark_for_deletion(SourceFile& source_file, int n, SourceRecord puzzle);

// Puts the author's name into the header record's description (every other byte stays), writes it,
// then closes and reopens the file, positioned at record 1.
void write_author_name(SourceFile& source_file, const std::string& author_name);

}  // namespace olvarine::files
