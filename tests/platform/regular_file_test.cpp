#include "platform/regular_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/screen_text.h"

namespace olvarine::platform {
namespace {

class RegularFileTest : public ::testing::Test {
 protected:
  std::string at(const std::string& name) const { return directory.path() + "/" + name; }
  // The error number of an open of the name, or 0 when it opened (and is closed again).
  int open_error(const std::string& name, int flags = O_RDONLY) {
    int descriptor = open_regular_file(name, flags);
    if (descriptor < 0) return errno;
    // Reads wait for data as they would on any file: the open's own O_NONBLOCK is gone again.
    EXPECT_EQ(::fcntl(descriptor, F_GETFL) & O_NONBLOCK, 0);
    ::close(descriptor);
    return 0;
  }

  testing::TemporaryDirectory directory;
};

TEST_F(RegularFileTest, OnlyARegularFileOrALinkToOneIsOpenedAndNothingWaits) {
  std::ofstream(at("list.txt")) << "words\n";
  std::filesystem::create_symlink(at("list.txt"), at("link.txt"));
  std::filesystem::create_directory(at("folder"));
  std::filesystem::create_symlink(at("folder"), at("folder-link"));
  // A FIFO that nobody writes to would hold a plain open for ever.
  ASSERT_EQ(::mkfifo(at("fifo").c_str(), 0600), 0);
  std::filesystem::create_symlink(at("fifo"), at("fifo-link"));
  int socket_descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(socket_descriptor, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socket_name = at("socket");
  ASSERT_LT(socket_name.size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, socket_name.c_str());
  ASSERT_EQ(::bind(socket_descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  struct Case {
    std::string name;
    int flags;
    int error;
  };
  const std::vector<Case> cases = {
      {at("list.txt"), O_RDONLY, 0},
      {at("list.txt"), O_RDWR, 0},
      {at("link.txt"), O_RDONLY, 0},
      {at("missing"), O_RDONLY, ENOENT},
      {at("folder"), O_RDONLY, EISDIR},
      {at("folder-link"), O_RDONLY, EISDIR},
      {at("fifo"), O_RDONLY, kNotARegularFile},
      {at("fifo"), O_RDWR, kNotARegularFile},
      {at("fifo-link"), O_RDONLY, kNotARegularFile},
      {at("socket"), O_RDONLY, kNotARegularFile},
      {"/dev/null", O_RDONLY, kNotARegularFile},
      {"/dev/zero", O_RDONLY, kNotARegularFile},
  };
  for (const Case& c : cases) EXPECT_EQ(open_error(c.name, c.flags), c.error) << c.name;
  ::close(socket_descriptor);
}

TEST_F(RegularFileTest, AReaderFillsEachBufferUntilTheFileEnds) {
  std::string text(10000, 'x');
  text[9999] = 'y';
  std::ofstream(at("text"), std::ios::binary) << text;
  FileReader reader(at("text"));
  ASSERT_TRUE(reader.is_open());
  EXPECT_EQ(reader.size(), 10000);
  std::vector<char> buffer(4096);
  EXPECT_EQ(reader.read(buffer), 4096u);
  EXPECT_EQ(reader.read(buffer), 4096u);
  EXPECT_EQ(reader.read(buffer), 10000u - 8192u);
  EXPECT_EQ(buffer[10000 - 8192 - 1], 'y');
  EXPECT_EQ(reader.read(buffer), 0u);
  EXPECT_FALSE(reader.failed());
}

TEST_F(RegularFileTest, AReaderSaysWhyItCouldNotOpenOrRead) {
  FileReader missing(at("missing"));
  EXPECT_FALSE(missing.is_open());
  EXPECT_EQ(missing.error_number(), ENOENT);
  std::vector<char> buffer(16);
  EXPECT_EQ(missing.read(buffer), 0u);
  // A folder's descriptor opens but cannot be read: the read's error is kept.
  FileReader folder(::open(directory.path().c_str(), O_RDONLY | O_DIRECTORY), 0);
  ASSERT_TRUE(folder.is_open());
  EXPECT_EQ(folder.read(buffer), 0u);
  EXPECT_TRUE(folder.failed());
  EXPECT_EQ(folder.error_number(), EISDIR);
}

// A mapped file that someone cuts short: its pages past the new end can no longer be read, where
// the system would end the program. The read stops there and says so, and the program's own
// handling of SIGBUS is as it was, for the next read and after.
TEST_F(RegularFileTest, AMappingReadWhileTheFileIsCutShortStopsAndSaysSo) {
  const auto size = static_cast<std::size_t>(3 * ::sysconf(_SC_PAGESIZE));
  std::ofstream(at("list"), std::ios::binary) << std::string(size, 'x');
  FileReader reader(at("list"));
  ASSERT_TRUE(reader.is_open());
  const FileMapping mapping = reader.map(size);
  ASSERT_TRUE(mapping.mapped());
  ASSERT_EQ(mapping.size(), size);
  struct Reading {
    const FileMapping& mapping;
    std::string name;
    bool cut_short_first;
    std::size_t seen = 0;
  };
  const auto read = [](void* context) {
    auto& reading = *static_cast<Reading*>(context);
    if (reading.cut_short_first) ::truncate(reading.name.c_str(), 0);
    for (std::size_t i = 0; i < reading.mapping.size(); ++i) {
      if (reading.mapping.data()[i] == 'x') ++reading.seen;
    }
  };
  struct sigaction before {};
  ::sigaction(SIGBUS, nullptr, &before);
  for (bool cut_short : {false, true, false}) {
    SCOPED_TRACE(cut_short ? "cut short" : "whole");
    Reading reading{mapping, at("list"), cut_short};
    if (!cut_short) std::ofstream(at("list"), std::ios::binary) << std::string(size, 'x');
    EXPECT_EQ(read_unless_cut_short(read, &reading), !cut_short);
    EXPECT_EQ(reading.seen, cut_short ? 0 : size);
    struct sigaction after {};
    ::sigaction(SIGBUS, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
  }
}

}  // namespace
}  // namespace olvarine::platform
