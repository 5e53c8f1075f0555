#include "files/opening_and_saving.h"

#include <unistd.h>

#include <cerrno>

#include "files/file_names.h"
#include "files/play_file.h"
#include "files/record_conversion.h"
#include "platform/replacement_file.h"
#include "platform/run_time_error.h"

namespace olvarine::files {
namespace {

void delete_file(const std::string& name) {
  if (::unlink(name.c_str()) != 0) throw platform::RunTimeError(errno, "delete", name);
}

// Writes a whole replacement file through write_records under temporary_name, beside final_name,
// and puts it in place of final_name, so that a complete file of that name exists at every moment;
// it gets the mode of the file it replaces. With carry_lock, the replacement is locked before the
// rename and the lock moves to carry_lock, so that the name is never unlocked while the editor
// runs. A failure, or a signal that ends the program, removes it: it is never the only copy of
// anything.
template <typename WriteRecords>
void replace_file(const std::string& temporary_name, const std::string& final_name,
                  WriteFault* write_fault, WriteRecords write_records,
                  FileLock* carry_lock = nullptr) {
  platform::ReplacementFile replacement(final_name, temporary_name);
  replacement.inject_write_fault(write_fault);
  write_records(replacement);
  replacement.finish();
  FileLock replacement_lock;
  if (carry_lock != nullptr) replacement_lock.lock(replacement.temporary_name());
  replacement.put_in_place();
  if (carry_lock != nullptr) *carry_lock = std::move(replacement_lock);
}

// The base of the pair's names. A source name that is a link gives the base of its target, in the
// target's folder; any other keeps the base as the name gives it.
std::string pair_base(const std::string& name) {
  std::string source = resolve_links(name);
  if (source == resolve_name(name)) return strip_extension(name);
  return directory_of(source) + strip_extension(last_component(source));
}

// The play file's name for the source file NAME, its links resolved. A play file name that leads
// back to the source file itself (a link NAME.OLP to NAME.ols) would have the play records written
// over the puzzles: it is refused before anything is written.
std::string play_file_name_of(const std::string& name) {
  const std::string base = pair_base(name);
  std::string play_name = resolve_links(base + kPlayFileExtension);
  if (same_place(play_name, resolve_links(name))) {
    throw platform::RunTimeError(EINVAL, "write the play file over its source file through",
                                 resolve_name(base + kPlayFileExtension));
  }
  return play_name;
}

// The hidden name beside a file under which its replacement is written.
std::string replacement_name_of(const std::string& name) {
  return directory_of(name) + "." + last_component(name) + ".new";
}

}  // namespace

OpenResult open_source_file(SourceFile& source_file, const std::string& name) {
  RecordFile& file = source_file.file();
  file.assign(resolve_links(name));
  // The play file's name is looked at too before anything is written: a link there that may not
  // be followed refuses the pair now, not when editing ends.
  play_file_name_of(name);
  if (!name_exists(file.name())) {
    // Written beside it and renamed into place, so that a source file is never seen without its
    // header record, however the program is stopped.
    replace_file(
        replacement_name_of(file.name()), file.name(), file.write_fault(),
        [](platform::ReplacementFile& out) { out.write(encode_source_record(SourceRecord{})); },
        &source_file.lock());
  } else if (source_file.lock().lock(file.name()) == LockResult::kHeldElsewhere) {
    return OpenResult::kBeingEdited;
  }
  file.open();
  // The name may have come to stand for another file between the lock and the open (a rename by
  // another program): the lock goes to the file that was opened, or the editor is refused.
  FileLock& lock = source_file.lock();
  for (int tries = 0; lock.held() && lock.identity() != file.identity() && tries < 3; ++tries) {
    if (lock.lock(file.name()) == LockResult::kHeldElsewhere) {
      file.close();
      return OpenResult::kBeingEdited;
    }
    file.open();
  }
  source_file.hold_open_file();
  return OpenResult::kOpened;
}

void purge_marked_puzzles(SourceFile& source_file, const std::string& name) {
  std::string base = pair_base(name);
  // Resolved before the source file is replaced, so that a link that may not be followed stops the
  // purge before it writes anything.
  const std::string play_name = play_file_name_of(name);
  RecordFile& source = source_file.file();
  source.assign(resolve_links(name));
  source.open();
  replace_file(
      resolve_name(base + kTemporaryFileExtension), source.name(), source.write_fault(),
      [&](platform::ReplacementFile& out) {
        for (std::int64_t n = 0; !source.at_end(); ++n) {
          const SourceRecord record = source_file.read(n);
          // The header stays whatever its mark byte holds: without it the first puzzle would become
          // the header.
          if (n == 0 || record.deleted_mark == 0) out.write(encode_source_record(record));
        }
        source.close();
      },
      &source_file.lock());
  source.open();
  source_file.hold_open_file();
  if (source.size_in_records() <= 1) {
    // Deleted while still locked, so that no other editor opens it in between.
    source.close();
    delete_file(source.name());
    source_file.end_editing();
    if (name_exists(play_name)) delete_file(play_name);
  }
}

void regenerate_play_file(SourceFile& source_file, const std::string& name) {
  RecordFile& source = source_file.file();
  source.assign(resolve_links(name));
  if (!name_exists(source.name())) return;
  source.open();
  std::string play_name = play_file_name_of(name);
  auto write_play_records = [&](platform::ReplacementFile& out) {
    for (std::int64_t n = 0; !source.at_end(); ++n) {
      // Each play record starts from zero so that it depends on its source record alone: a rebuild
      // after no change writes the same file, and no bytes of other puzzles linger in it.
      out.write(encode_play_record(play_record_of(source_file.read(n))));
    }
  };
  replace_file(replacement_name_of(play_name), play_name, source.write_fault(), write_play_records);
}

void save_sequence(SourceFile& source_file, const std::string& name, EditingEndFlags& flags) {
  source_file.check_still_held();
  if (flags.purge_pending) {
    purge_marked_puzzles(source_file, name);
    flags.changed = true;
  }
  if (flags.changed && name_exists(resolve_links(name))) {
    regenerate_play_file(source_file, name);
  }
  source_file.end_editing();
}

}  // namespace olvarine::files
