// F9 on a play file that an editor rebuilt (or deleted) while the player was on a puzzle: the
// position goes only over the same puzzle, else nothing is written and play goes on.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "files/play_record.h"
#include "platform/scripted_console.h"
#include "play/play_board_fixture.h"
#include "play/play_loop.h"
#include "program/program.h"
#include "screen/key_codes.h"
#include "support/inputs.h"
#include "support/screen_text.h"

namespace olvarine::play {
namespace {

using olvarine::testing::Script;

std::vector<std::uint8_t> bytes_of_file(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> file_of(const std::vector<files::PlayRecord>& records) {
  std::vector<std::uint8_t> bytes;
  for (const files::PlayRecord& record : records) {
    files::PlayRecordBytes encoded = files::encode_play_record(record);
    bytes.insert(bytes.end(), encoded.begin(), encoded.end());
  }
  return bytes;
}

// The file of that name replaced by a rename, as the editor's rebuild does it.
void replace_file(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  std::ofstream("new.tmp", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  std::filesystem::rename("new.tmp", name);
}

class ReplacedPlayFileTest : public ::testing::Test {
 protected:
  ReplacedPlayFileTest() {
    header.description = "Ann Example";
    first = testing::make_board({"AB", "CD", "EF"}, {"BA", "DC", "FE"}, "First", "");
    second = testing::cat_board();
    third = testing::make_board({"GO", "UP", "AT"}, {"OG", "PU", "TA"}, "Third", "");
    replace_file("PUZ.OLP", file_of({header, first, second, third}));
    author_name = program.play_file.open_for_play("PUZ");
  }
  // Puzzle 2 played: I put into the quotation, the file changed by `elsewhere`, F9, a key (it
  // closes a message) and leave. Returns row 6 of the screen at the key after F9.
  std::string play_second_with(const std::function<void()>& elsewhere) {
    olvarine::testing::Script()
        .type(" ")
        .up()
        .type(" ")
        .then_run(elsewhere)
        .f(9)
        .type(" ")
        .esc()
        .play(console);
    play_puzzle(program, author_name, 2);
    EXPECT_EQ(console.screens_at_input().size(), 6u);
    return platform::screen_lines(console.screens_at_input().at(4))[5];
  }

  olvarine::testing::TemporaryDirectory directory;
  olvarine::testing::CurrentDirectory here{directory.path()};
  platform::ScriptedConsole console;
  program::Program program{console, {}};
  std::string author_name;
  files::PlayRecord header, first, second, third;
};

TEST_F(ReplacedPlayFileTest, AnotherPuzzleAtTheNumberIsNotWrittenOver) {
  // The editor deleted puzzle 1: puzzle 2's number now holds the third puzzle.
  const std::vector<std::uint8_t> rebuilt = file_of({header, second, third});
  const std::string row = play_second_with([&] { replace_file("PUZ.OLP", rebuilt); });
  EXPECT_NE(row.find(std::string(kChangedElsewhereMessage)), std::string::npos) << row;
  EXPECT_EQ(bytes_of_file("PUZ.OLP"), rebuilt);
}

TEST_F(ReplacedPlayFileTest, ARecordThatIsGoneIsNotWritten) {
  const std::vector<std::uint8_t> shorter = file_of({header, first});
  const std::string row = play_second_with([&] { replace_file("PUZ.OLP", shorter); });
  EXPECT_NE(row.find(std::string(kChangedElsewhereMessage)), std::string::npos) << row;
  EXPECT_EQ(bytes_of_file("PUZ.OLP"), shorter);
}

TEST_F(ReplacedPlayFileTest, AFileThatIsGoneIsNotMadeAgain) {
  const std::string row = play_second_with([] { std::filesystem::remove("PUZ.OLP"); });
  EXPECT_NE(row.find(std::string(kChangedElsewhereMessage)), std::string::npos) << row;
  EXPECT_FALSE(std::filesystem::exists("PUZ.OLP"));
}

TEST_F(ReplacedPlayFileTest, ARebuildThatChangedNothingStillSaves) {
  const std::vector<std::uint8_t> same = file_of({header, first, second, third});
  const std::string row = play_second_with([&] { replace_file("PUZ.OLP", same); });
  EXPECT_EQ(row.find(std::string(kChangedElsewhereMessage)), std::string::npos) << row;
  const std::vector<std::uint8_t> after = bytes_of_file("PUZ.OLP");
  ASSERT_EQ(after.size(), same.size());
  EXPECT_NE(after, same);  // the position went into the new file
  EXPECT_TRUE(std::equal(after.begin(), after.begin() + 2 * files::kPlayRecordSize, same.begin()));
}

TEST_F(ReplacedPlayFileTest, AFileReplacedWhileThePositionIsWrittenIsNotSaidToBeSaved) {
  // The rebuild lands after F9 opened the file anew and found the puzzle at its number.
  const std::vector<std::uint8_t> same = file_of({header, first, second, third});
  program.play_file.inject_before_position_write([&] { replace_file("PUZ.OLP", same); });
  const std::string row = play_second_with([] {});
  EXPECT_NE(row.find(std::string(kChangedElsewhereMessage)), std::string::npos) << row;
  EXPECT_EQ(bytes_of_file("PUZ.OLP"), same);
}

}  // namespace
}  // namespace olvarine::play
