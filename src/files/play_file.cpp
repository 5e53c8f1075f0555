#include "files/play_file.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>

#include "files/file_lock.h"
#include "files/file_names.h"
#include "files/play_record.h"
#include "platform/run_time_error.h"

namespace olvarine::files {

PlayRecord PlayFile::read_record() {
  PlayRecordBytes bytes;
  file_.read(bytes);
  return decode_play_record(bytes);
}

void PlayFile::reopen() { file_.open(writable_ ? FileAccess::kReadWrite : FileAccess::kReadOnly); }

std::string PlayFile::open_for_play(const std::string& base_name) {
  return open_for_play_named(resolve_name(base_name + kPlayFileExtension));
}

std::string PlayFile::open_for_play_named(const std::string& file_name) {
  file_.assign(file_name);
  writable_ = true;
  try {
    file_.open();
  } catch (const platform::RunTimeError& error) {
    // A file the user may read but not write can still be played; every other failure is one the
    // program cannot go on from, and ends it.
    const int number = error.error_number();
    if (number != EACCES && number != EPERM && number != EROFS) throw;
    writable_ = false;
    file_.open(FileAccess::kReadOnly);
  }
  return read_record().description.str();
}

std::int64_t PlayFile::puzzles_held() {
  return std::max<std::int64_t>(file_.size_in_records() - 1, 0);
}

int PlayFile::puzzle_count() {
  return static_cast<int>(std::min<std::int64_t>(puzzles_held(), kMaxPuzzles));
}

std::vector<std::string> PlayFile::list_puzzles() {
  reopen();
  int count = puzzle_count();
  std::vector<std::string> names;
  names.reserve(static_cast<std::size_t>(count));
  file_.seek(1);  // the header is skipped
  for (int n = 1; n <= count; ++n) {
    names.push_back(read_record().description.str().substr(0, kPuzzleNameLength));
  }
  reopen();
  return names;
}

void PlayFile::check_puzzle_number(int n) {
  // A file that lost records since its list was read is a read failure like any other.
  if (n < 1 || n > puzzle_count()) {
    throw platform::RunTimeError(EIO, "read of puzzle " + std::to_string(n) + " of", file_.name());
  }
}

PlayRecord PlayFile::load(int n) {
  reopen();
  check_puzzle_number(n);
  file_.seek(n);
  return read_record();
}

PlayFile::SaveResult PlayFile::save_position(int n, PlayRecord position) {
  clear_highlight_flags(position);
  if (!writable_) return SaveResult::kReadOnly;
  try {
    reopen();
  } catch (const platform::RunTimeError& error) {
    // The file was deleted since (its last puzzle was): there is nothing to save into.
    if (error.error_number() != ENOENT) throw;
    return SaveResult::kChangedElsewhere;
  }
  if (n < 1 || n > puzzles_held()) return SaveResult::kChangedElsewhere;
  file_.seek(n);
  if (!same_puzzle(read_record(), position)) return SaveResult::kChangedElsewhere;
  if (before_position_write_) before_position_write_();
  file_.seek(n);
  file_.write(encode_play_record(position));
  // A rebuild that renamed its new file over the name after the reopen left this position in the
  // old file, which nobody opens again: the player must not be told it was saved.
  const std::optional<FileIdentity> written = file_.identity();
  if (!written || identity_of_name(file_.name()) != written) return SaveResult::kChangedElsewhere;
  file_.close();
  reopen();
  return SaveResult::kSaved;
}

void PlayFile::close() { file_.close(); }

}  // namespace olvarine::files
