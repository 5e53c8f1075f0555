#include "files/source_file.h"

#include <algorithm>
#include <limits>

namespace olvarine::files {

void SourceFile::read_source_record(std::int64_t n, SourceRecord& buffer) {
  SourceRecordBytes bytes;
  file_.seek(n);
  file_.read(bytes);
  buffer = decode_source_record(bytes);
}

void SourceFile::end_editing() {
  held_.reset();
  lock_.release();
  file_.close();
}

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
  std::int64_t puzzles = file_.size_in_records() - 1;
  return static_cast<int>(std::clamp<std::int64_t>(puzzles, 0, std::numeric_limits<int>::max()));
}

std::vector<std::string> SourceFile::puzzle_descriptions(SourceRecord& buffer) {
  file_.open();
  int count = std::min(puzzle_count(), kMaxPuzzles);
  std::vector<std::string> descriptions;
  descriptions.reserve(static_cast<std::size_t>(count));
  for (int n = 1; n <= count; ++n) {
    read_source_record(n, buffer);
    descriptions.push_back(buffer.description.str().substr(0, kPuzzleNameLength));
  }
  file_.open();
  return descriptions;
}

AddResult add_puzzle(SourceFile& source_file, SourceRecord& buffer,
                     const EnterPuzzle& enter_puzzle) {
  if (source_file.puzzle_count() >= kMaxPuzzles) return AddResult::kFileFull;
  buffer = SourceRecord{};
  if (!enter_puzzle(buffer)) return AddResult::kAbandoned;
  source_file.write_source_record(source_file.puzzle_count() + 1, buffer);
  return AddResult::kAdded;
}

bool edit_puzzle(SourceFile& source_file, int n, SourceRecord& buffer,
                 const EnterPuzzle& enter_puzzle) {
  source_file.read_source_record(n, buffer);
  if (!enter_puzzle(buffer)) {
    source_file.read_source_record(n, buffer);
    return false;
  }
  source_file.write_source_record(n, buffer);
  return true;
}

bool mark_or_unmark_for_deletion(SourceFile& source_file, int n, SourceRecord& buffer) {
  buffer.deleted_mark = buffer.deleted_mark == 0 ? 1 : 0;
  source_file.write_source_record(n, buffer);
  return buffer.deleted_mark == 1;
}

void write_author_name(SourceFile& source_file, SourceRecord& buffer,
                       const std::string& author_name) {
  source_file.read_source_record(0, buffer);
  buffer.description.assign(author_name);
  source_file.write_source_record(0, buffer);
  source_file.file().close();
  source_file.file().open();
  source_file.file().seek(1);
}

}  // namespace olvarine::files
