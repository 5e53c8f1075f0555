// Opening a file that may come from anyone: a name on the command line, a file in a shared folder.
// What stands there may be a FIFO that nobody writes to, a device that never ends (/dev/zero) or
// one that waits (a terminal, a tape), a folder or a socket; only a regular file, or a link to
// one, is opened, and opening never waits.
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace olvarine::platform {

// The error number of a refusal of a file that is neither regular nor a folder (a folder gives
// EISDIR): the one the system itself gives for a special file that cannot be opened.
inline constexpr int kNotARegularFile = ENXIO;

// Opens the file with these flags (O_RDONLY or O_RDWR; O_CLOEXEC and O_NOCTTY are added) when it
// is a regular file or a link to one, without waiting: another kind of file is refused by its
// status before it is opened, and again, should one have taken the name's place meanwhile, once it
// is open, where the open itself does not wait (O_NONBLOCK, cleared again afterwards). The
// descriptor, or -1 with errno set: EISDIR for a folder, kNotARegularFile for any other kind.
int open_regular_file(const std::string& name, int flags);

// Why a file could not be opened, in words: a folder ("a folder, not " and `what`, which names what
// the file should have been: "a puzzle file") and any other kind of file that is not a regular
// one said as such, any other error as the system says it.
std::string describe_open_failure(int error_number, std::string_view what);

class FileMapping;

// A regular file read from its start, in pieces; the descriptor is closed with it.
class FileReader {
 public:
  // Opens the file through open_regular_file; is_open() says whether that worked, error_number()
  // why not.
  explicit FileReader(const std::string& name);
  // Reads from a descriptor already open, which it then owns (-1: none, with this error).
  FileReader(int descriptor, int error_number);
  ~FileReader();
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;

  bool is_open() const { return descriptor_ >= 0; }
  // Why the open or the last read failed; 0 while nothing has.
  int error_number() const { return error_number_; }
  bool failed() const { return error_number_ != 0; }
  // The file's size now, in bytes (a file may still grow or shrink while it is read); -1 when it
  // cannot be told.
  std::int64_t size() const;
  // Fills the buffer from where the last read ended, as far as the file goes: the bytes read, fewer
  // only at the end of the file or when a read fails (failed() then says so).
  std::size_t read(std::span<char> buffer);
  // Reads from the start again; false when the file cannot be read so (failed() then says why).
  bool rewind();
  // The file's first `size` bytes as a mapping, which reads them without copying them.
  FileMapping map(std::size_t size) const;

 private:
  int descriptor_ = -1;
  int error_number_ = 0;
};

// A read-only view of the first bytes of a file, through a mapping of its pages; unmapped with it.
// Someone may cut the file short while it is mapped, and a page past its new end can then no
// longer be read: the system would end the program (SIGBUS). Read it through
// read_unless_cut_short, which turns that into an answer.
class FileMapping {
 public:
  FileMapping(int descriptor, std::size_t size);
  ~FileMapping();
  FileMapping(const FileMapping&) = delete;
  FileMapping& operator=(const FileMapping&) = delete;

  // Whether the bytes could be mapped (an empty file never is).
  bool mapped() const { return data_ != nullptr; }
  const char* data() const { return data_; }
  std::size_t size() const { return size_; }

 private:
  const char* data_ = nullptr;
  std::size_t size_ = 0;
};

// Runs read(context), which reads from mappings of files, and says whether it ran to its end:
// false when it touched a page of a file that was cut short meanwhile. It stops at that access,
// jumping out of its calls, so it must hold nothing that would need to be destroyed or let go,
// and its caller must throw away what it made.
bool read_unless_cut_short(void (*read)(void* context), void* context);

}  // namespace olvarine::platform
