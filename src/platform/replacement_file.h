// A file written beside the one it will replace and renamed into its place once it is whole, the
// one way the program writes a file that someone may be reading: at every moment the name stands
// for the old file or for the whole new one. While it is written the file is private (mode 600,
// never more permission than the file it replaces), a signal that ends the program removes it,
// and a failure or an end before it is put in place removes it too. Every failure throws
// RunTimeError naming the file being replaced, the one the user knows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <utility>

namespace olvarine::platform {

// A fault to inject in tests: the number of writes that still succeed, after which every write
// fails with EIO, as on a full disk; and what to do before each write that is tried (look at the
// files as they are, or stop the program). The program itself never sets one.
struct WriteFault {
  explicit WriteFault(int writes = 0, std::function<void()> before_each = nullptr)
      : writes_left(writes), before_each_write(std::move(before_each)) {}
  int writes_left;
  std::function<void()> before_each_write;
};

// Whether putting a file in place may replace a file of that name or must find none.
enum class Replacing { kReplaceOld, kOnlyNew };

class ReplacementFile {
 public:
  // Creates the file to write beside final_name under a hidden name of this process's own, such
  // as .quotes.pdf.1234.part.
  explicit ReplacementFile(const std::string& final_name);
  // Creates it under the name given, beside final_name; an entry of that name that a run which
  // could not clean up left behind is removed first.
  ReplacementFile(const std::string& final_name, const std::string& temporary_name);
  // Before it is put in place, removes the file written.
  ~ReplacementFile();
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  const std::string& final_name() const { return final_name_; }
  const std::string& temporary_name() const { return temporary_name_; }

  // Appends the bytes, all of them or a failure.
  void write(const void* bytes, std::size_t length);
  void write(std::span<const std::uint8_t> bytes) { write(bytes.data(), bytes.size()); }
  // Starts putting what was written so far on the disk and returns at once, so that the disk works
  // on this file while the program goes on (with another file's finish(), say); finish() waits.
  void start_flush();
  // Puts what was written on the disk, gives the file the mode of the one it will replace (and its
  // owner and group, as far as this user may; where there is none, the bits the user's umask
  // leaves), and closes it. Nothing more may be written.
  void finish();
  // Renames the finished file into its place and makes the rename last. With kOnlyNew a file of
  // the name found there fails it with EEXIST (where the file system cannot rename so, the file is
  // linked into place and its old name removed). kLater leaves the folder's flush, which makes the
  // rename last, to the caller, who puts more files into the same folder first.
  enum class FolderFlush { kNow, kLater };
  void put_in_place(Replacing replacing = Replacing::kReplaceOld,
                    FolderFlush folder_flush = FolderFlush::kNow);
  // finish() and put_in_place().
  void commit(Replacing replacing = Replacing::kReplaceOld);
  bool in_place() const { return in_place_; }

  // Makes the writes count down the fault; nullptr removes it.
  void inject_write_fault(WriteFault* fault) { write_fault_ = fault; }

 private:
  [[noreturn]] void fail(int error_number, const char* what_failed) const;

  std::string final_name_;
  std::string temporary_name_;
  int fd_ = -1;
  int note_;
  bool in_place_ = false;
  WriteFault* write_fault_ = nullptr;
};

// Puts two finished files in place together, as one step that no exit signal cuts in two: the
// first only where no file of its name exists (else EEXIST, and neither moves), then the second,
// replacing any. When the second cannot be put in place, the first is taken away again, so that
// both appear or neither does. Each folder is flushed once, after both renames.
void put_both_in_place(ReplacementFile& first, ReplacementFile& second);

// Creates a new file of that name for reading and writing, private to its owner (mode 600, less
// what the umask takes), and never through a link: an entry of that name, of any kind, fails it
// with EEXIST. Returns the descriptor, or -1 with errno set.
int create_private_file(const std::string& name);

}  // namespace olvarine::platform
