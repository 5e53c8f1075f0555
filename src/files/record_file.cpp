/*
 * Keeps a descriptor and a record number, and turns that number into a byte offset for each
 * transfer. Opening or creating sets the position to 0, seek only changes the number, and read and
 * write advance it once a whole record has gone through. The system's own file offset is never
 * used. System call errors are thrown through fail, which adds the file's name. The status check
 * at the end works from a name alone and needs no open file.
 */
#include "files/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <utility>

#include "platform/regular_file.h"
#include "platform/run_time_error.h"

namespace olvarine::files {
RecordFile::~RecordFile() {
  // A destructor must not throw, so an error from this close goes unreported; call close() first
  // where it matters.
  if (fd_ >= 0) ::close(fd_);
}

// The descriptor changes owner: the -1 left behind keeps the other object's destructor from
// closing it.
RecordFile::RecordFile(RecordFile&& other) noexcept
    : record_size_(other.record_size_),
      name_(std::move(other.name_)),
      fd_(std::exchange(other.fd_, -1)),
      position_(std::exchange(other.position_, 0)),
      write_fault_(std::exchange(other.write_fault_, nullptr)) {}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
  // Without this test, moving a file onto itself would close its own descriptor.
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    record_size_ = other.record_size_;
    name_ = std::move(other.name_);
    fd_ = std::exchange(other.fd_, -1);
    position_ = std::exchange(other.position_, 0);
    write_fault_ = std::exchange(other.write_fault_, nullptr);
  }
  return *this;
}

void RecordFile::fail(int error_number, const char* operation) const {
  throw platform::RunTimeError(error_number, operation, name_);
}

void RecordFile::check_record_span(std::size_t size) const {
  if (size != record_size_) throw std::invalid_argument("record buffer of the wrong size");
}

void RecordFile::open(FileAccess access) {
  if (fd_ >= 0) close();
  const bool writing = access == FileAccess::kReadWrite;
  if (writing && open_fault_ != nullptr) fail(open_fault_->write_open_error, "open");
  // A record file is a regular file: whatever else stands under its name (a FIFO, a device, a
  // folder) is refused without waiting on it.
  int fd = platform::open_regular_file(name_, writing ? O_RDWR : O_RDONLY);
  if (fd < 0) fail(errno, "open");
  // Set only after success: a failed open leaves the object closed, since the earlier file is
  // already gone.
  fd_ = fd;
  position_ = 0;
}

void RecordFile::create() {
  if (fd_ >= 0) close();
  if (::unlink(name_.c_str()) != 0 && errno != ENOENT) fail(errno, "create");
  int fd = platform::create_private_file(name_);
  if (fd < 0) fail(errno, "create");
  fd_ = fd;
  position_ = 0;
}

void RecordFile::close() {
  if (fd_ < 0) return;
  // The descriptor is forgotten before it is closed, so a failing close is never tried again on a
  // number that may by then belong to another file.
  int fd = std::exchange(fd_, -1);
  position_ = 0;
  if (::close(fd) != 0) fail(errno, "close");
}

std::int64_t RecordFile::size_in_records() {
  struct stat status {};
  if (::fstat(fd_, &status) != 0) fail(errno, "size of");
  // The division rounds down: 7606 bytes of 2502-byte records count as 3.
  return static_cast<std::int64_t>(status.st_size) / static_cast<std::int64_t>(record_size_);
}

void RecordFile::seek(std::int64_t record) {
  if (fd_ < 0) fail(EBADF, "seek");
  if (record < 0) fail(EINVAL, "seek");
  // A position past the end is accepted here; reading there fails with EIO, while writing there
  // makes the file longer.
  position_ = record;
}

void RecordFile::read(std::span<std::uint8_t> record) {
  check_record_span(record.size());
  auto offset = static_cast<off_t>(position_ * static_cast<std::int64_t>(record_size_));
  std::size_t done = 0;
  // pread may deliver less than was asked, so the rest is requested from where it stopped; a
  // signal merely repeats the call.
  while (done < record.size()) {
    ssize_t got =
        ::pread(fd_, record.data() + done, record.size() - done, offset + static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) fail(errno, "read");
    if (got == 0) fail(EIO, "read");  // the file ends inside the record
    done += static_cast<std::size_t>(got);
  }
  ++position_;
}

void RecordFile::write(std::span<const std::uint8_t> record) {
  check_record_span(record.size());
  if (fd_ < 0) fail(EBADF, "write");
  if (write_fault_ != nullptr) {
    if (write_fault_->before_each_write) write_fault_->before_each_write();
    // With writes_left at 2, two records pass and the third fails before any byte goes out.
    if (write_fault_->writes_left-- <= 0) fail(EIO, "write");
  }
  auto offset = static_cast<off_t>(position_ * static_cast<std::int64_t>(record_size_));
  // The length must be taken before the first byte is written, as it is what a failed write is cut
  // back to.
  struct stat before {};
  if (::fstat(fd_, &before) != 0) fail(errno, "write");
  std::size_t done = 0;
  while (done < record.size()) {
    ssize_t put = ::pwrite(fd_, record.data() + done, record.size() - done,
                           offset + static_cast<off_t>(done));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      // Kept now because cutting back may overwrite errno; a write of zero bytes sets none, so EIO
      // stands in.
      const int error = put < 0 ? errno : EIO;
      cut_back(before.st_size, offset + static_cast<off_t>(record.size()));
      fail(error, "write");
    }
    done += static_cast<std::size_t>(put);
  }
  ++position_;
}

void RecordFile::cut_back(off_t length_before, off_t end_of_write) {
  // A file made longer by the part of the record that went out is cut back to its old length
  // (a full disk or a file-size limit fails a write half-way); what it held before stays whole.
  if (end_of_write <= length_before) return;
  // With three records of 2502 bytes, a failed write of record 3 would have ended at 10008, so the
  // file returns to 7506. Any other error here is dropped, since the caller throws the write's
  // own.
  while (::ftruncate(fd_, length_before) != 0 && errno == EINTR) {
  }
}

void RecordFile::flush() {
  if (::fsync(fd_) != 0) fail(errno, "flush");
}

RecordFileStatus record_file_status(const std::string& name, std::size_t record_size) {
  struct stat status {};
  if (::stat(name.c_str(), &status) != 0) return RecordFileStatus::kMissing;
  // A file of exactly one record, a header alone, is long enough.
  if (!S_ISREG(status.st_mode) || status.st_size < static_cast<off_t>(record_size)) {
    return RecordFileStatus::kUnusable;
  }
  if (::access(name.c_str(), R_OK | W_OK) != 0) return RecordFileStatus::kReadOnly;
  return RecordFileStatus::kUsable;
}

}  // namespace olvarine::files
