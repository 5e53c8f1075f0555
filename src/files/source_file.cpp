/*
 * Reads and writes whole source records by number, and builds the editor's add, edit, delete-mark
 * and author-name steps on that. Reads and writes seek first, so callers pass a record number and
 * need not track the file's position. The steps write through write_source_record, where the check
 * on the held file sits. With the header at record 0, puzzle n is simply record n.
 */
#include "files/source_file.h"

#include <algorithm>
#include <limits>

#include "files/source_record.h"

namespace olvarine::files {

SourceRecord SourceFile::read(std::int64_t n) {
  SourceRecordBytes bytes;
  file_.seek(n);
  file_.read(bytes);
  return decode_source_record(bytes);
}

void SourceFile::end_editing() {
  held_.reset();
  lock_.release();
  file_.close();
}

// Both comparisons are needed: the name's identity shows a file put in place under the same name,
// and the open file's identity shows a reopening that reached another file. With nothing held the
// check passes.
void SourceFile::check_still_held() {
  if (held_ && (identity_of_name(file_.name()) != held_ || file_.identity() != held_)) {
    throw FileChangedElsewhere(file_.name());
  }
}

void SourceFile::write_source_record(std::int64_t n, const SourceRecord& buffer) {
  check_still_held();
  file_.seek(n);
  file_.write(encode_source_record(buffer));
}

int SourceFile::puzzle_count() {
  // An empty file gives 0 - 1 = -1, which the clamp turns into 0.
  std::int64_t puzzles = file_.size_in_records() - 1;
  return static_cast<int>(std::clamp<std::int64_t>(puzzles, 0, std::numeric_limits<int>::max()));
}

std::vector<std::string> SourceFile::puzzle_descriptions() {
  file_.open();
  int count = std::min(puzzle_count(), kMaxPuzzles);
  std::vector<std::string> descriptions;
  descriptions.reserve(static_cast<std::size_t>(count));
  for (int n = 1; n <= count; ++n) {
    descriptions.push_back(read(n).description.str().substr(0, kPuzzleNameLength));
  }
  file_.open();
  return descriptions;
}

AddResult add_puzzle(SourceFile& source_file, const EnterPuzzle& enter_puzzle) {
  if (source_file.puzzle_count() >= kMaxPuzzles) return AddResult::kFileFull;
  std::optional<SourceRecord> entered = enter_puzzle(SourceRecord{});
  if (!entered) return AddResult::kAbandoned;
  // The count is taken again after the entry steps; with 7 puzzles the new one becomes record 8.
  source_file.write_source_record(source_file.puzzle_count() + 1, *entered);
  return AddResult::kAdded;
}

std::optional<SourceRecord> edit_puzzle(SourceFile& source_file, int n,
                                        const EnterPuzzle& enter_puzzle) {
  std::optional<SourceRecord> entered = enter_puzzle(source_file.read(n));
  if (entered) source_file.write_source_record(n, *entered);
  return entered;
}

SourceRecord mark_or_unmark_for_deletion(SourceFile& source_file, int n, SourceRecord puzzle) {
  puzzle.deleted_mark = puzzle.deleted_mark == 0 ? 1 : 0;
  source_file.write_source_record(n, puzzle);
  return puzzle;
}

void write_author_name(SourceFile& source_file, const std::string& author_name) {
  SourceRecord header = source_file.read(0);
  header.description.assign(author_name);
  source_file.write_source_record(0, header);
  source_file.file().close();
  source_file.file().open();
  source_file.file().seek(1);
}

}  // namespace olvarine::files
