// A file of fixed-size records, read and written one whole record at a time by record number.
// Every failure throws platform::RunTimeError naming the operation, its error number and the file.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace olvarine::files {

// A fault to inject in tests: the number of record writes that still succeed, after which every
// write fails with EIO, as on a full disk. The program itself never sets one.
struct WriteFault {
  int writes_left = 0;
};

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
  // Opens the existing file for reading and writing at record 0 (an open file is closed first).
  void open();
  // Creates the file empty (replacing one of the same name) for reading and writing.
  void create();
  void close();
  bool is_open() const { return fd_ >= 0; }

  // Whole records in the file; a part-record at the end is not counted.
  std::int64_t size_in_records();
  void seek(std::int64_t record);
  std::int64_t position() const { return position_; }
  bool at_end() { return position_ >= size_in_records(); }
  // Reads the record at the position and advances; a short read is an error.
  void read(std::span<std::uint8_t> record);
  // Writes the record at the position and advances.
  void write(std::span<const std::uint8_t> record);
  // Flushes what was written to the disk.
  void flush();

  // Makes the file's writes, and those of the files made in its place, count down the fault;
  // nullptr removes it.
  void inject_write_fault(WriteFault* fault) { write_fault_ = fault; }
  WriteFault* write_fault() const { return write_fault_; }

 private:
  [[noreturn]] void fail(int error_number, const char* operation) const;
  void check_record_span(std::size_t size) const;

  std::size_t record_size_;
  std::string name_;
  int fd_ = -1;
  std::int64_t position_ = 0;
  WriteFault* write_fault_ = nullptr;
};

}  // namespace olvarine::files
