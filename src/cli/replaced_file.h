// A file written beside its place and renamed into it only once it is whole: a failure on the way,
// or an end before commit(), leaves no partial file and any older file of that name as it was.
#pragma once

#include <cstddef>
#include <string>

namespace olvarine::cli {

class ReplacedFile {
 public:
  // Creates the file beside `path`; throws SheetError when the folder cannot take it.
  explicit ReplacedFile(const std::string& path);
  ~ReplacedFile();  // removes the file beside unless committed
  ReplacedFile(const ReplacedFile&) = delete;
  ReplacedFile& operator=(const ReplacedFile&) = delete;

  const std::string& name() const { return path_; }
  // Appends the bytes; false on a failure, which fail_on_write() then reports.
  bool write(const unsigned char* data, std::size_t length);
  [[noreturn]] void fail_on_write() const;
  // Puts the file on the disk and in its place; throws SheetError when that fails.
  void commit();

 private:
  [[noreturn]] void fail(int error_number) const;

  std::string path_;
  std::string beside_;
  int fd_ = -1;
  int write_error_ = 0;
  bool committed_ = false;
};

}  // namespace olvarine::cli
