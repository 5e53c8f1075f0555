#include "platform/self_check.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/built_files.h"
#include "support/screen_text.h"

extern char** environ;

namespace olvarine::platform {
namespace {

std::vector<std::uint8_t> read_bytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void write_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// A file like a program: some bytes, the stamp area with its checksum still zero, more bytes.
std::vector<std::uint8_t> unstamped_file() {
  std::vector<std::uint8_t> bytes(300, 0x90);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
  std::vector<std::uint8_t> marker = stamp_marker();
  bytes.insert(bytes.begin() + 100, marker.begin(), marker.end());
  bytes.insert(bytes.begin() + 100 + kStampMarkerSize, 8, 0);
  return bytes;
}

TEST(SelfCheck, AStampedFilePassesAndAnyChangedByteFails) {
  testing::TemporaryDirectory directory;
  std::string path = directory.path() + "/program";
  write_bytes(path, unstamped_file());
  EXPECT_NE(check_program_file(path), "");  // not stamped yet
  ASSERT_EQ(stamp_program_file(path), "");
  EXPECT_EQ(check_program_file(path), "");
  ASSERT_EQ(stamp_program_file(path), "");  // stamping again changes nothing
  EXPECT_EQ(check_program_file(path), "");

  std::vector<std::uint8_t> stamped = read_bytes(path);
  for (std::size_t at :
       {std::size_t{0}, std::size_t{99}, 100 + kStampMarkerSize + 3, stamped.size() - 1}) {
    std::vector<std::uint8_t> damaged = stamped;
    damaged[at] ^= 0x20;
    write_bytes(path, damaged);
    EXPECT_NE(check_program_file(path), "") << "byte " << at;
  }
  std::vector<std::uint8_t> longer = stamped;
  longer.push_back(0);
  write_bytes(path, longer);
  EXPECT_NE(check_program_file(path), "");
}

TEST(SelfCheck, TheStreamHashIsXxh64HoweverTheBytesAreSplit) {
  std::vector<std::uint8_t> hundred(100);
  for (std::size_t i = 0; i < hundred.size(); ++i) hundred[i] = static_cast<std::uint8_t>(i);
  std::string abc = "abc";
  struct Case {
    std::span<const std::uint8_t> bytes;
    std::uint64_t hash;
  };
  const Case cases[] = {
      {{}, 0xEF46DB3751D8E999ULL},
      {{reinterpret_cast<const std::uint8_t*>(abc.data()), abc.size()}, 0x44BC2CF5AD770999ULL},
      {hundred, 0x6AC1E58032166597ULL},
  };
  for (const Case& c : cases) {
    StreamHash whole;
    whole.add(c.bytes);
    EXPECT_EQ(whole.value(), c.hash) << c.bytes.size() << " bytes";
    for (std::size_t piece : {std::size_t{1}, std::size_t{5}, std::size_t{31}, std::size_t{33}}) {
      StreamHash in_pieces;
      for (std::size_t at = 0; at < c.bytes.size(); at += piece) {
        in_pieces.add(c.bytes.subspan(at, std::min(piece, c.bytes.size() - at)));
      }
      EXPECT_EQ(in_pieces.value(), c.hash) << c.bytes.size() << " bytes in pieces of " << piece;
    }
  }
}

// The file is hashed in windows of 64 KiB: a stamp area anywhere, across a window's end too, is
// found and checked, and damage far from it is still seen.
TEST(SelfCheck, AStampAreaAcrossTheFilesWindowsIsFoundAndChecked) {
  constexpr std::size_t kBlock = 64 * 1024;
  testing::TemporaryDirectory directory;
  std::string path = directory.path() + "/program";
  std::vector<std::uint8_t> marker = stamp_marker();
  // The ends of the file, and every place relative to 32-byte steps across a block's end.
  std::vector<std::size_t> places = {0, 1, 2 * kBlock - kStampMarkerSize, 3 * kBlock - kStampSize};
  for (std::size_t at = kBlock - 2 * kStampSize; at < kBlock + 8; ++at) places.push_back(at);
  for (std::size_t stamp_at : places) {
    SCOPED_TRACE(stamp_at);
    std::vector<std::uint8_t> bytes(3 * kBlock);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 13);
    std::copy(marker.begin(), marker.end(), bytes.begin() + static_cast<std::ptrdiff_t>(stamp_at));
    std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(stamp_at + kStampMarkerSize), 8, 0);
    write_bytes(path, bytes);
    ASSERT_EQ(stamp_program_file(path), "");
    EXPECT_EQ(check_program_file(path), "");
    std::vector<std::uint8_t> stamped = read_bytes(path);
    for (std::size_t at :
         {stamp_at + kStampMarkerSize + 7, (stamp_at + kBlock + 5) % bytes.size()}) {
      std::vector<std::uint8_t> damaged = stamped;
      damaged[at] ^= 0x01;
      write_bytes(path, damaged);
      EXPECT_NE(check_program_file(path), "") << "byte " << at;
    }
    // A second marker in another block makes the file unusable for stamping and checking.
    std::vector<std::uint8_t> twice = stamped;
    std::copy(
        marker.begin(), marker.end(),
        twice.begin() + static_cast<std::ptrdiff_t>((stamp_at + kBlock + 100) % (2 * kBlock)));
    write_bytes(path, twice);
    EXPECT_NE(check_program_file(path), "");
  }
}

TEST(SelfCheck, AFileWithoutOneStampAreaIsRefused) {
  testing::TemporaryDirectory directory;
  std::string path = directory.path() + "/program";
  write_bytes(path, std::vector<std::uint8_t>(500, 1));
  EXPECT_NE(stamp_program_file(path), "");
  EXPECT_NE(check_program_file(path), "");

  std::vector<std::uint8_t> twice = unstamped_file();
  std::vector<std::uint8_t> marker = stamp_marker();
  twice.insert(twice.end(), marker.begin(), marker.end());
  twice.insert(twice.end(), 8, 0);
  write_bytes(path, twice);
  EXPECT_NE(stamp_program_file(path), "");

  EXPECT_NE(check_program_file(directory.path() + "/missing"), "");
}

struct Outcome {
  int exit_code = -1;
  std::string error_output;
};

// Runs a program with standard input from /dev/null and its error output caught.
Outcome run_without_terminal(const std::string& program,
                             const std::vector<std::string>& parameters = {}) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
  std::vector<char*> argv = {const_cast<char*>(program.c_str())};
  for (const std::string& parameter : parameters)
    argv.push_back(const_cast<char*>(parameter.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipe_ends[1]);
  Outcome outcome;
  char buffer[512];
  for (ssize_t n; (n = read(pipe_ends[0], buffer, sizeof buffer)) > 0;) {
    outcome.error_output.append(buffer, static_cast<std::size_t>(n));
  }
  close(pipe_ends[0]);
  int status = 0;
  if (spawned == 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) {
    outcome.exit_code = WEXITSTATUS(status);
  }
  return outcome;
}

TEST(SelfCheck, TheBuiltProgramPassesAndADamagedCopyIsRefused) {
  std::string program = olvarine::testing::built_program();
  ASSERT_TRUE(std::filesystem::exists(program)) << "no built program at '" << program << "'";
  EXPECT_EQ(check_program_file(program), "");
  // It passes the check and goes on to find that it has no terminal.
  Outcome whole = run_without_terminal(program);
  EXPECT_EQ(whole.exit_code, 1) << whole.error_output;
  EXPECT_NE(whole.error_output.find("terminal"), std::string::npos) << whole.error_output;

  testing::TemporaryDirectory directory;
  std::string copy = directory.path() + "/olvarine";
  std::vector<std::uint8_t> bytes = read_bytes(program);
  bytes[bytes.size() - 100] ^= 0x01;  // the section table at the end: the copy still loads
  write_bytes(copy, bytes);
  std::filesystem::permissions(copy, std::filesystem::perms::owner_all);
  Outcome damaged = run_without_terminal(copy);
  EXPECT_NE(damaged.exit_code, 0);
  EXPECT_NE(damaged.exit_code, 1) << "the damaged copy got past its check";
  EXPECT_NE(damaged.error_output.find("damaged"), std::string::npos) << damaged.error_output;
  EXPECT_EQ(std::count(damaged.error_output.begin(), damaged.error_output.end(), '\n'), 1);
}

// The command-line modes are a module of their own, which the program checks as it checks its own
// file before it loads it for a mode: a copy of the two with the module damaged or missing refuses
// every mode with one line, while the full-screen side still starts; a damaged program file
// refuses the full-screen side, and still runs a mode from the whole module.
TEST(SelfCheck, TheModesModuleIsCheckedAndADamagedOrMissingOneIsReported) {
  const std::string program = olvarine::testing::built_program();
  const std::string modes =
      (std::filesystem::path(program).parent_path() / "olvarine-modes.so").string();
  ASSERT_TRUE(std::filesystem::exists(modes)) << "no modes module beside '" << program << "'";
  EXPECT_EQ(check_program_file(modes), "");

  struct Case {
    const char* name;
    bool program_damaged;
    bool damaged;
    bool missing;
    int exit_code;
    const char* says;
  };
  const Case cases[] = {
      {"whole", false, false, false, 2, "no-such.olp"},  // the mode ran and found no file
      {"damaged", false, true, false, 4, "olvarine-modes.so: the program file is damaged"},
      {"missing", false, false, true, 4, "olvarine-modes.so: the program file cannot be read"},
      {"program damaged", true, false, false, 2, "no-such.olp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TemporaryDirectory directory;
    const std::string copy = directory.path() + "/olvarine";
    std::vector<std::uint8_t> program_bytes = read_bytes(program);
    if (c.program_damaged) program_bytes[program_bytes.size() - 100] ^= 0x01;
    write_bytes(copy, program_bytes);
    std::filesystem::permissions(copy, std::filesystem::perms::owner_all);
    if (!c.missing) {
      const std::string modes_copy = directory.path() + "/olvarine-modes.so";
      std::vector<std::uint8_t> bytes = read_bytes(modes);
      if (c.damaged) bytes[bytes.size() - 100] ^= 0x01;  // the section table: it still loads
      write_bytes(modes_copy, bytes);
      std::filesystem::permissions(modes_copy, std::filesystem::perms::owner_all);
    }
    Outcome mode = run_without_terminal(copy, {"--sheet", "no-such.olp", "1"});
    EXPECT_EQ(mode.exit_code, c.exit_code) << mode.error_output;
    EXPECT_NE(mode.error_output.find(c.says), std::string::npos) << mode.error_output;
    EXPECT_EQ(std::count(mode.error_output.begin(), mode.error_output.end(), '\n'), 1);
    Outcome whole = run_without_terminal(copy);
    EXPECT_EQ(whole.exit_code, c.program_damaged ? 4 : 1) << whole.error_output;
  }
}

}  // namespace
}  // namespace olvarine::platform
