/*
 * Tests RecordFile, which reads and writes fixed-size records by number, along with its errors and
 * record_file_status. A file is given a name with assign, then created or opened, and each read or
 * write moves on by one record unless seek sets the place. Failures arrive as RunTimeError, which
 * error_of catches so that a test can check the number, operation and file name. Faults, special
 * files and a size limit provoke the failures.
 */
#include "files/record_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <string>
#include <vector>

#include "files/file_bytes.h"
#include "platform/regular_file.h"
#include "platform/run_time_error.h"
#include "support/screen_text.h"

namespace olvarine::files {
namespace {

using testing::file_bytes;
using testing::write_file_bytes;

class RecordFileTest : public ::testing::Test {
 protected:
  std::string path(const std::string& name) const { return directory_.path() + "/" + name; }
  testing::TemporaryDirectory directory_;
};

// The error a call throws, or one with number 0 when it throws none.
template <typename Call>
platform::RunTimeError error_of(Call call) {
  try {
    call();
  } catch (const platform::RunTimeError& error) {
    return error;
  }
  return platform::RunTimeError(0, "nothing failed", "");
}

TEST_F(RecordFileTest, WritesAndReadsRecordsByNumber) {
  RecordFile file(4);
  file.assign(path("data"));
  file.create();
  const std::vector<std::uint8_t> first = {1, 2, 3, 4}, second = {5, 6, 7, 8};
  file.write(first);
  file.write(second);
  // Going back to record 0 makes the third write replace the first record, so the count stays at
  // 2.
  file.seek(0);
  file.write(second);
  EXPECT_EQ(file.size_in_records(), 2);
  file.close();
  EXPECT_EQ(file_bytes(path("data")), (std::vector<std::uint8_t>{5, 6, 7, 8, 5, 6, 7, 8}));
  file.open();
  file.seek(1);
  std::vector<std::uint8_t> read(4);
  file.read(read);
  EXPECT_EQ(read, second);
  EXPECT_TRUE(file.at_end());
}

TEST_F(RecordFileTest, APartRecordAtTheEndIsNeitherCountedNorRead) {
  // Six bytes are one record of four and two left over. After the first read the file counts as
  // ended although bytes remain, and reading on is an error rather than a short record.
  write_file_bytes(path("data"), {1, 2, 3, 4, 5, 6});
  RecordFile file(4);
  file.assign(path("data"));
  file.open();
  EXPECT_EQ(file.size_in_records(), 1);
  std::vector<std::uint8_t> record(4);
  file.read(record);
  EXPECT_TRUE(file.at_end());
  platform::RunTimeError error = error_of([&] { file.read(record); });
  EXPECT_EQ(error.error_number(), EIO);
  EXPECT_EQ(error.what_failed(), "read");
  EXPECT_EQ(error.file_name(), path("data"));
}

TEST_F(RecordFileTest, FailuresNameTheOperationErrorAndFile) {
  RecordFile file(4);
  file.assign(path("missing"));
  platform::RunTimeError error = error_of([&] { file.open(); });
  EXPECT_EQ(error.error_number(), ENOENT);
  EXPECT_EQ(error.what_failed(), "open");
  EXPECT_EQ(error.file_name(), path("missing"));

  file.assign(path("no such folder/data"));
  EXPECT_EQ(error_of([&] { file.create(); }).what_failed(), "create");
  std::vector<std::uint8_t> record(4);
  // The failed create left nothing open, so the write reports a bad descriptor.
  EXPECT_EQ(error_of([&] { file.write(record); }).error_number(), EBADF);
}

TEST_F(RecordFileTest, OnlyARegularFileOpensAndNoOtherKindIsWaitedOn) {
  ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
  ASSERT_EQ(::mkdir(path("folder").c_str(), 0700), 0);
  struct Case {
    std::string name;
    FileAccess access;
    int error;
  };
  const Case cases[] = {
      {path("fifo"), FileAccess::kReadWrite, platform::kNotARegularFile},
      {path("folder"), FileAccess::kReadOnly, EISDIR},
      {"/dev/zero", FileAccess::kReadOnly, platform::kNotARegularFile},
  };
  for (const Case& c : cases) {
    RecordFile file(4);
    file.assign(c.name);
    platform::RunTimeError error = error_of([&] { file.open(c.access); });
    EXPECT_EQ(error.error_number(), c.error) << c.name;
    EXPECT_EQ(error.what_failed(), "open") << c.name;
    EXPECT_FALSE(file.is_open()) << c.name;
  }
}

TEST_F(RecordFileTest, AnInjectedWriteFaultFailsWritesAfterTheGivenCount) {
  RecordFile file(4);
  file.assign(path("data"));
  file.create();
  std::vector<std::uint8_t> record = {1, 2, 3, 4};
  // One write is let through and the next fails.
  WriteFault failure{1};
  file.inject_write_fault(&failure);
  file.write(record);
  platform::RunTimeError error = error_of([&] { file.write(record); });
  EXPECT_EQ(error.error_number(), EIO);
  EXPECT_EQ(error.what_failed(), "write");
  file.inject_write_fault(nullptr);
  file.write(record);  // the fault is gone
  // The failed write added no record: the first and the last write make two.
  EXPECT_EQ(file.size_in_records(), 2);
}

TEST_F(RecordFileTest, ACreatedFileIsPrivateWhateverTheUmaskAndNeverReachedThroughALink) {
  write_file_bytes(path("elsewhere"), {7});
  ASSERT_EQ(::symlink(path("elsewhere").c_str(), path("data").c_str()), 0);
  // With no bits masked, the 0600 checked below can only come from create itself. The umask
  // belongs to the whole process and is put back right after.
  const mode_t previous = ::umask(0);
  RecordFile file(4);
  file.assign(path("data"));
  file.create();
  ::umask(previous);
  struct stat status {};
  // lstat does not follow links, so a regular file here means that the link was replaced and not
  // written through.
  ASSERT_EQ(::lstat(path("data").c_str(), &status), 0);
  EXPECT_TRUE(S_ISREG(status.st_mode));
  EXPECT_EQ(status.st_mode & 07777, 0600u);
  EXPECT_EQ(file_bytes(path("elsewhere")), std::vector<std::uint8_t>{7});
}

TEST_F(RecordFileTest, TheStatusSaysWhetherAFileCanHoldRecords) {
  // With records of 10 bytes, 9 bytes cannot hold one, 10 just can, and 25 count as usable despite
  // the part record at the end.
  write_file_bytes(path("short"), std::vector<std::uint8_t>(9));
  write_file_bytes(path("whole"), std::vector<std::uint8_t>(10));
  write_file_bytes(path("longer"), std::vector<std::uint8_t>(25));
  ASSERT_EQ(::mkdir(path("folder").c_str(), 0755), 0);
  const struct {
    const char* name;
    RecordFileStatus status;
  } cases[] = {
      {"missing", RecordFileStatus::kMissing}, {"missing/below", RecordFileStatus::kMissing},
      {"folder", RecordFileStatus::kUnusable}, {"short", RecordFileStatus::kUnusable},
      {"whole", RecordFileStatus::kUsable},    {"longer", RecordFileStatus::kUsable},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(record_file_status(path(c.name), 10), c.status) << c.name;
  }
}

}  // namespace
}  // namespace olvarine::files

namespace olvarine::files {
namespace {

// A file-size limit, as `ulimit -f` sets it, with its signal ignored as the program ignores it.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    // By default this signal ends the process. Ignored, it lets a write beyond the limit fail with
    // EFBIG, so it is set before the limit.
    previous_signal_ = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limit = previous_;
    // Only the soft limit is lowered; the hard one stays, so the destructor can raise it again
    // without privileges.
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previous_signal_);
  }
  // A copy would restore the limit and the signal a second time.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previous_{};
  void (*previous_signal_)(int) = SIG_DFL;
};

TEST_F(RecordFileTest, AnAppendCutShortLeavesTheFileAsItWas) {
  RecordFile file(100);
  file.assign(path("data"));
  file.create();
  const std::vector<std::uint8_t> record(100, 0x5A);
  file.write(record);
  file.write(record);
  const std::vector<std::uint8_t> before = file_bytes(path("data"));
  // Declared outside the block so that the error outlives the limit, which covers the whole
  // process and should apply to this one write only.
  platform::RunTimeError error(0, "", "");
  {
    FileSizeLimit limit(250);  // half of the third record fits
    // The file has 200 bytes, so 50 of the new 100 can reach it before the limit stops the write.
    // Those must be removed again, or later records would start in the wrong place.
    error = error_of([&] { file.write(record); });
  }
  EXPECT_EQ(error.error_number(), EFBIG);
  EXPECT_EQ(file_bytes(path("data")), before);
  // A record written over one that is there is no append: it grows nothing, so it is written whole.
  file.seek(1);
  file.write(std::vector<std::uint8_t>(100, 0x11));
  EXPECT_EQ(file.size_in_records(), 2);
}

}  // namespace
}  // namespace olvarine::files
