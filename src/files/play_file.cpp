#include "files/play_file.h"

#include <algorithm>
#include <cerrno>
#include <string>

#include "files/file_names.h"
#include "platform/run_time_error.h"

namespace olvarine::files {

void PlayFile::read_record(PlayRecord& buffer) {
  PlayRecordBytes bytes;
  file_.read(bytes);
  buffer = decode_play_record(bytes);
}

void PlayFile::open_for_play(const std::string& base_name, std::string& author_name) {
  open_for_play_named(resolve_name(base_name + kPlayFileExtension), author_name);
}

void PlayFile::open_for_play_named(const std::string& file_name, std::string& author_name) {
  file_.assign(file_name);
  file_.open();
  PlayRecord header;
  read_record(header);
  author_name = header.description.str();
}

std::int64_t PlayFile::puzzles_held() {
  return std::max<std::int64_t>(file_.size_in_records() - 1, 0);
}

int PlayFile::puzzle_count() {
  return static_cast<int>(std::min<std::int64_t>(puzzles_held(), kMaxPuzzles));
}

std::vector<std::string> PlayFile::list_puzzles(PlayRecord& buffer) {
  file_.open();
  int count = puzzle_count();
  std::vector<std::string> names;
  names.reserve(static_cast<std::size_t>(count));
  file_.seek(1);  // the header is skipped
  for (int n = 1; n <= count; ++n) {
    read_record(buffer);
    names.push_back(buffer.description.str().substr(0, kPuzzleNameLength));
  }
  file_.open();
  return names;
}

void PlayFile::check_puzzle_number(int n) {
  // A file that lost records since its list was read is a read failure like any other.
  if (n < 1 || n > puzzle_count()) {
    throw platform::RunTimeError(EIO, "read of puzzle " + std::to_string(n) + " of", file_.name());
  }
}

void PlayFile::load_puzzle(int n, PlayRecord& buffer) {
  file_.open();
  check_puzzle_number(n);
  file_.seek(n);
  read_record(buffer);
}

void PlayFile::save_position(int n, PlayRecord& buffer) {
  clear_highlight_flags(buffer);
  file_.open();
  check_puzzle_number(n);
  file_.seek(n);
  file_.write(encode_play_record(buffer));
  file_.close();
  file_.open();
}

void PlayFile::close() { file_.close(); }

}  // namespace olvarine::files
