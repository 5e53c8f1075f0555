#include "files/housekeeping.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "files/file_names.h"
#include "files/play_file.h"
#include "files/record_conversion.h"
#include "platform/run_time_error.h"

namespace olvarine::files {
namespace {

std::string directory_of(const std::string& name) {
  std::size_t slash = name.rfind('/');
  return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

std::string last_component(const std::string& name) {
  std::size_t slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

// Makes a rename survive a crash of the machine; a file system that cannot flush a directory
// still renamed the file, so a failure here is not worth ending the program for.
void flush_directory_of(const std::string& name) {
  std::string directory = directory_of(name);
  int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

void rename_into_place(const std::string& from, const std::string& to) {
  if (std::rename(from.c_str(), to.c_str()) != 0) {
    throw platform::RunTimeError(errno, "rename to " + to + " of", from);
  }
  flush_directory_of(to);
}

void delete_file(const std::string& name) {
  if (::unlink(name.c_str()) != 0) throw platform::RunTimeError(errno, "delete", name);
}

// Closes and removes a half-written replacement after a failure; the failure itself is what the
// caller reports, so nothing here may throw.
void discard(RecordFile& file) {
  try {
    file.close();
  } catch (const platform::RunTimeError&) {
  }
  ::unlink(file.name().c_str());
}

// Writes a whole replacement file through write_records, flushes it to the disk and renames it over
// final_name, so that a complete file of that name exists at every moment.
template <typename WriteRecords>
void replace_file(RecordFile& replacement, const std::string& final_name,
                  WriteRecords write_records) {
  try {
    replacement.create();
    write_records(replacement);
    replacement.flush();
    replacement.close();
    rename_into_place(replacement.name(), final_name);
  } catch (...) {
    discard(replacement);
    throw;
  }
}

void delete_play_file_of(const std::string& base) {
  std::string play_name = resolve_name(base + kPlayFileExtension);
  if (name_exists(play_name)) delete_file(play_name);
}

}  // namespace

void open_source_file(SourceFile& source_file, const std::string& name) {
  RecordFile& file = source_file.file();
  file.assign(resolve_name(name));
  if (!name_exists(file.name())) {
    // Written beside it and renamed into place, so that a source file is never seen without its
    // header record, however the program is stopped.
    RecordFile header(kSourceRecordSize);
    header.inject_write_fault(file.write_fault());
    header.assign(directory_of(file.name()) + "." + last_component(file.name()) + ".new");
    replace_file(header, file.name(),
                 [](RecordFile& out) { out.write(encode_source_record(SourceRecord{})); });
  }
  file.open();
}

void purge_marked_puzzles(SourceFile& source_file, const std::string& name, SourceRecord& buffer) {
  std::string base = strip_extension(name);
  RecordFile& source = source_file.file();
  source.assign(resolve_name(name));
  source.open();
  RecordFile temporary(kSourceRecordSize);
  temporary.inject_write_fault(source.write_fault());
  temporary.assign(resolve_name(base + kTemporaryFileExtension));
  replace_file(temporary, source.name(), [&](RecordFile& out) {
    for (std::int64_t n = 0; !source.at_end(); ++n) {
      source_file.read_source_record(n, buffer);
      // The header stays whatever its mark byte holds: without it the first puzzle would become
      // the header.
      if (n == 0 || buffer.deleted_mark == 0) out.write(encode_source_record(buffer));
    }
    source.close();
  });
  source.open();
  if (source.size_in_records() <= 1) {
    source.close();
    delete_file(source.name());
    delete_play_file_of(base);
  }
}

void regenerate_play_file(SourceFile& source_file, const std::string& name, SourceRecord& buffer,
                          PlayRecord& play_record) {
  if (!name_exists(name)) return;
  RecordFile& source = source_file.file();
  source.assign(resolve_name(name));
  source.open();
  std::string play_name = resolve_name(strip_extension(name) + kPlayFileExtension);
  RecordFile replacement(kPlayRecordSize);
  replacement.inject_write_fault(source.write_fault());
  replacement.assign(directory_of(play_name) + "." + last_component(play_name) + ".new");
  replace_file(replacement, play_name, [&](RecordFile& out) {
    for (std::int64_t n = 0; !source.at_end(); ++n) {
      source_file.read_source_record(n, buffer);
      // Each play record starts from zero so that it depends on its source record alone: a rebuild
      // after no change writes the same file, and no bytes of other puzzles linger in it.
      play_record = PlayRecord{};
      copy_to_play_record(buffer, play_record);
      out.write(encode_play_record(play_record));
    }
  });
}

void save_sequence(SourceFile& source_file, const std::string& name, EditingEndFlags& flags,
                   SourceRecord& buffer, PlayRecord& play_record) {
  if (flags.purge_pending) {
    purge_marked_puzzles(source_file, name, buffer);
    flags.changed = true;
  }
  if (flags.changed && name_exists(name)) {
    regenerate_play_file(source_file, name, buffer, play_record);
  }
  source_file.file().close();
}

}  // namespace olvarine::files
