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
#include "files/source_record.h"

namespace olvarine::files {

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
  void read_source_record(std::int64_t n, SourceRecord& buffer);
  // Throws FileChangedElsewhere, writing nothing, when the file held is no longer the file of its
  // name (or the open file is not the one held).
  void write_source_record(std::int64_t n, const SourceRecord& buffer);
  // Whole records in the file minus the header (a trailing part-record is not counted); not capped,
  // so that a puzzle is always appended after the last one.
  int puzzle_count();
  // Reopens at record 0, reads records 1..N (at most kMaxPuzzles; the header is not read) through
  // the buffer and returns their descriptions cut to 60 characters; reopens at record 0 again. The
  // buffer then holds the last puzzle read: the caller reads the chosen one.
  std::vector<std::string> puzzle_descriptions(SourceRecord& buffer);

 private:
  RecordFile file_{kSourceRecordSize};
  FileLock lock_;
  std::optional<FileIdentity> held_;
};

// The puzzle entry steps as the editor runs them on the buffer: true when the author saved the
// puzzle, false when the author abandoned it.
using EnterPuzzle = std::function<bool(SourceRecord& buffer)>;

enum class AddResult { kAdded, kAbandoned, kFileFull };

// Add: refuses at once (kFileFull, nothing run, nothing written) when the file already holds
// kMaxPuzzles puzzles; otherwise zeroes the buffer, runs the entry steps and, when the author
// saved, appends the buffer as the new last puzzle.
AddResult add_puzzle(SourceFile& source_file, SourceRecord& buffer,
                     const EnterPuzzle& enter_puzzle);

// Edit puzzle n: reads it, runs the entry steps; writes it back when saved, reads it again
// (dropping the changes) when abandoned. Returns whether it was saved.
bool edit_puzzle(SourceFile& source_file, int n, SourceRecord& buffer,
                 const EnterPuzzle& enter_puzzle);

// Inverts the deleted mark of puzzle n, which the buffer holds (0 becomes 1, anything else 0), and
// writes the buffer back as record n. Returns whether the puzzle is now marked.
bool mark_or_unmark_for_deletion(SourceFile& source_file, int n, SourceRecord& buffer);

// Puts the author's name into the header record's description (every other byte stays), writes it,
// then closes and reopens the file, positioned at record 1.
void write_author_name(SourceFile& source_file, SourceRecord& buffer,
                       const std::string& author_name);

}  // namespace olvarine::files
