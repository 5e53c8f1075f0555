// A file of fixed-size records, read and written one whole record at a time by record number.
// Every failure throws platform::RunTimeError naming the operation, its error number and the file.
#pragma once

#include <sys/types.h>

#include <cerrno>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "files/file_lock.h"
#include "platform/replacement_file.h"

namespace olvarine::files {

// A fault to inject in tests, counted by each record written (and called before it).
using WriteFault = platform::WriteFault;

// A fault to inject in tests: opening the file for writing fails with this error number, as it
// does for a file the user may only read (tests run as a user whom no permission binds); opening it
// for reading still works.
struct OpenFault {
  int write_open_error = EACCES;
};

enum class FileAccess { kReadWrite, kReadOnly };

// What a file of records is, by its status alone, before it is opened: missing (or its status
// cannot be read: the open that follows says why); unusable (not an ordinary file, or shorter than
// its first record); one this user may only read; or usable.
enum class RecordFileStatus { kMissing, kUnusable, kReadOnly, kUsable };
RecordFileStatus record_file_status(const std::string& name, std::size_t record_size);

class RecordFile {
 public:
  explicit RecordFile(std::size_t record_size) : record_size_(record_size) {}
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;
  RecordFile(RecordFile&& other) noexcept;
  RecordFile& operator=(RecordFile&& other) noexcept;

  // Binds the file to a name (nothing is opened).
  void assign(const std::string& name) { name_ = name; }
  const std::string& name() const { return name_; }
  std::size_t record_size() const { return record_size_; }
  // Opens the existing file at record 0, for reading and writing unless told otherwise (an open
  // file is closed first).
  void open(FileAccess access = FileAccess::kReadWrite);
  // Creates the file empty for reading and writing, private to its owner (mode 600). An entry of
  // that name left behind (by a run that could not clean up) is removed first, so that the new file
  // is never one reached through a link and never a special file.
  void create();
  // Which file is open, or nothing when none is.
  std::optional<FileIdentity> identity() const { return identity_of_descriptor(fd_); }
  void close();
  bool is_open() const { return fd_ >= 0; }

  // Whole records in the file; a part-record at the end is not counted.
  std::int64_t size_in_records();
  void seek(std::int64_t record);
  std::int64_t position() const { return position_; }
  bool at_end() { return position_ >= size_in_records(); }
  // Reads the record at the position and advances; a short read is an error.
  void read(std::span<std::uint8_t> record);
  // Writes the record at the position and advances. A write that would make the file longer and
  // fails leaves the file at its length before: no part-record is left at its end.
  void write(std::span<const std::uint8_t> record);
  // Flushes what was written to the disk.
  void flush();

  // Makes the file's writes, and those of the files made in its place, count down the fault;
  // nullptr removes it.
  void inject_write_fault(WriteFault* fault) { write_fault_ = fault; }
  WriteFault* write_fault() const { return write_fault_; }
  void inject_open_fault(OpenFault* fault) { open_fault_ = fault; }

 private:
  [[noreturn]] void fail(int error_number, const char* operation) const;
  void check_record_span(std::size_t size) const;
  void cut_back(off_t length_before, off_t end_of_write);

  std::size_t record_size_;
  std::string name_;
  int fd_ = -1;
  std::int64_t position_ = 0;
  WriteFault* write_fault_ = nullptr;
  OpenFault* open_fault_ = nullptr;
};

}  // namespace olvarine::files
