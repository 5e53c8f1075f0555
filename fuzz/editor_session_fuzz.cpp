// A whole editor session driven from the fuzz input: a source file's bytes put in a folder of its
// own and the author's keys on the scripted console, from the file name to the save sequence. After
// each key, at most one record of the source file may have changed (every key writes at most one
// record, and no other record moves); after the session, the source file must be the purge of what
// it held before the save, holding whole records only, the play file its rebuild, and no other file
// may be left in the folder. Any failure traps.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "editor/puzzle_file_editing.h"
#include "editor_session.h"
#include "files/play_record.h"
#include "files/record_conversion.h"
#include "files/source_record.h"
#include "platform/run_time_error.h"
#include "platform/scripted_console.h"
#include "program/program.h"

namespace {

using namespace olvarine;
namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

constexpr char kSourceName[] = "F.ols";
constexpr char kPlayName[] = "F.OLP";
constexpr std::size_t kRecord = files::kSourceRecordSize;

// The file's bytes (none when there is no file), read in one go: the file is looked at before
// every key.
Bytes read_file(const char* name) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(name, error);
  if (error) return {};
  Bytes bytes(static_cast<std::size_t>(size));
  std::ifstream(name, std::ios::binary)
      .read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

void check(bool condition) {
  if (!condition) __builtin_trap();
}

// The bytes of record slot n (short or empty past the file's end).
Bytes slot(const Bytes& file, std::size_t n) {
  const std::size_t from = std::min(file.size(), n * kRecord);
  const std::size_t to = std::min(file.size(), from + kRecord);
  return Bytes(file.begin() + static_cast<std::ptrdiff_t>(from),
               file.begin() + static_cast<std::ptrdiff_t>(to));
}

// Between two looks at the source file, at most one record slot changed.
void check_one_record_changed(const Bytes& before, const Bytes& after) {
  const std::size_t slots = (std::max(before.size(), after.size()) + kRecord - 1) / kRecord;
  int changed = 0;
  for (std::size_t n = 0; n < slots; ++n) changed += slot(before, n) != slot(after, n);
  check(changed <= 1);
}

// What the purge makes of a source file: the header and the unmarked puzzles of its whole records.
Bytes purged(const Bytes& file) {
  Bytes kept;
  for (std::size_t n = 0; (n + 1) * kRecord <= file.size(); ++n) {
    Bytes record = slot(file, n);
    files::SourceRecordBytes bytes;
    std::copy(record.begin(), record.end(), bytes.begin());
    if (n == 0 || files::decode_source_record(bytes).deleted_mark == 0) {
      kept.insert(kept.end(), record.begin(), record.end());
    }
  }
  return kept;
}

Bytes rebuilt_play_file(const Bytes& source) {
  Bytes play;
  for (std::size_t n = 0; (n + 1) * kRecord <= source.size(); ++n) {
    Bytes record = slot(source, n);
    files::SourceRecordBytes bytes;
    std::copy(record.begin(), record.end(), bytes.begin());
    files::PlayRecordBytes encoded =
        files::encode_play_record(files::play_record_of(files::decode_source_record(bytes)));
    play.insert(play.end(), encoded.begin(), encoded.end());
  }
  return play;
}

std::vector<std::string> folder_names() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(".")) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

void clear_folder() {
  for (const auto& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());
}

void queue_key(platform::ScriptedConsole& console, std::uint8_t byte) {
  console.after(10);
  if (byte >= fuzzing::kFirstExtendedKey) {
    console.input(platform::KeyPress{0, fuzzing::kExtendedKeys[byte - fuzzing::kFirstExtendedKey]});
  } else {
    console.input(platform::KeyPress{byte, 0});
  }
}

bool saved(const platform::ScriptedConsole& console) {
  return console.lines()[10].find(editor::kSavingMessage) != std::string::npos;
}

// After the session: the files as the save sequence must leave them, or as the last key did when
// the session ended without one.
void check_files_after(const platform::ScriptedConsole& console, const Bytes& before_save) {
  const Bytes source = read_file(kSourceName);
  const std::vector<std::string> names = folder_names();
  if (!saved(console)) {
    check_one_record_changed(before_save, source);
    for (const std::string& name : names) check(name == kSourceName);
    return;
  }
  const Bytes expected = purged(before_save);
  if (expected.size() <= kRecord && source.empty()) {
    check(names.empty());  // no puzzle left: the pair is gone
    return;
  }
  // The purge runs unless a mark was taken back; either way the file holds what it held.
  check(source == expected || source == before_save);
  check(read_file(kPlayName) == rebuilt_play_file(source));
  check(names == (std::vector<std::string>{kPlayName, kSourceName}));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // A folder of its own for the whole run, emptied before each session and removed at the end (an
  // artifact prefix given to the fuzzer must therefore be absolute); in memory where the system
  // has a place for it, because the save sequence flushes every file it writes to the disk.
  std::error_code error;
  const fs::path base =
      fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
  static std::string folder = (base / "olvarine-editor-fuzz-XXXXXX").string();
  if (::mkdtemp(folder.data()) == nullptr || ::chdir(folder.c_str()) != 0) std::abort();
  std::atexit([] {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t source_length = std::min(
      {static_cast<std::size_t>(data[0] | data[1] << 8), size - 2, fuzzing::kMostSourceBytes});
  const std::uint8_t* keys = data + 2 + source_length;
  const std::size_t key_count = std::min(size - 2 - source_length, fuzzing::kMostKeys);

  clear_folder();
  if (source_length > 0) {
    std::ofstream(kSourceName, std::ios::binary)
        .write(reinterpret_cast<const char*>(data + 2),
               static_cast<std::streamsize>(source_length));
  }
  platform::ScriptedConsole console;
  program::Program program(console, {});
  Bytes last_seen = read_file(kSourceName);
  const auto look = [&last_seen] {
    Bytes now = read_file(kSourceName);
    check_one_record_changed(last_seen, now);
    last_seen = std::move(now);
  };
  // The file's name, the keys, and then enough Esc and Quit to leave whatever screen they reached.
  std::vector<std::uint8_t> script = {'F', '\r'};
  script.insert(script.end(), keys, keys + key_count);
  for (int round = 0; round < 4; ++round) {
    script.insert(script.end(), 12, 27);
    script.push_back('Q');
  }
  for (std::uint8_t byte : script) {
    console.then_run(look);
    queue_key(console, byte);
  }
  try {
    editor::edit_puzzle_file(program);
  } catch (const platform::ScriptExhausted&) {
  } catch (const platform::RunTimeError&) {
    __builtin_trap();  // no file operation in a folder of our own may fail
  }
  check_files_after(console, last_seen);
  return 0;
}
