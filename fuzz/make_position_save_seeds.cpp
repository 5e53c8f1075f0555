// Writes the seed inputs of position_save_fuzz into a directory: play files of two puzzles, played
// with a few keys and saved, with every change another program may make before the last F9; a
// file stored in lower case; a damaged puzzle, a file of the header alone and one that ends in a
// part-record.
#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "files/play_record.h"
#include "play/play_board_fixture.h"
#include "position_save_input.h"

namespace {

using namespace olvarine;
using namespace olvarine::fuzzing::position_save;
using Keys = std::vector<std::uint8_t>;

int seeds = 0;

std::string play_file(std::vector<files::PlayRecord> puzzles) {
  files::PlayRecord header;
  header.description = "Ann Example";
  puzzles.insert(puzzles.begin(), header);
  std::string bytes;
  for (const files::PlayRecord& record : puzzles) {
    files::PlayRecordBytes encoded = files::encode_play_record(record);
    bytes.append(encoded.begin(), encoded.end());
  }
  return bytes;
}

void write_seed(const std::string& directory, std::uint8_t puzzle, std::uint8_t elsewhere,
                const Keys& keys, const std::string& file) {
  std::string input = {static_cast<char>(puzzle), static_cast<char>(elsewhere),
                       static_cast<char>(keys.size())};
  Keys room = keys;
  room.resize(kMostKeys, 0);
  input.append(room.begin(), room.end());
  std::ofstream(directory + "/seed-" + std::to_string(++seeds), std::ios::binary) << input + file;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_position_save_seeds DIRECTORY\n";
    return 2;
  }
  const std::string directory = argv[1];
  files::PlayRecord wide = play::testing::make_board(
      {"THE QUICK BROWN FOX JUMPS OVER", "THE LAZY DOG AND THEN RUNS OFF",
       "INTO THE WOODS WHERE IT HIDES ", "UNTIL NIGHT FALLS ONCE AGAIN  "},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZABCD", "EFGHIJKLMNOPQRSTUVWXYZABCDEFGH",
       "IJKLMNOPQRSTUVWXYZABCDEFGHIJKL", "MNOPQRSTUVWXYZABCDEFGHIJKLMNOP"});
  const std::string two = play_file({play::testing::cat_board(), wide});
  // From the cursor's start on column 1, row 5: the letter taken up to row 3 and put down there.
  const Keys put_one = {kTake, kUpKey, kTake};
  const std::vector<Keys> plays = {
      {},
      put_one,
      {kTake},  // saved while carried
      {kCheatKey, kCheatKey, kSaveKey, kRightKey, kTake, kDownKey, kDownKey, kTake},
      {kPracticeKey, kTake, kUpKey, kTake, kResetKey, kCheatKey},
      {kTake, kUpKey, kTake, kLeaveKey},
  };
  std::uint8_t puzzle = 0;
  for (const Keys& keys : plays) {
    write_seed(directory, puzzle++, 0, keys, two);
  }
  for (int elsewhere = 1; elsewhere < kElsewhereKinds; ++elsewhere) {
    write_seed(directory, static_cast<std::uint8_t>(elsewhere),
               static_cast<std::uint8_t>(elsewhere), put_one, two);
  }
  write_seed(directory, 1, kStoredInLowerCase, put_one, two);
  files::PlayRecord damaged = play::testing::cat_board();
  damaged.cell(2, 1).source_row = 9;
  write_seed(directory, 0, 0, put_one, play_file({damaged}));
  write_seed(directory, 0, 0, {}, play_file({}));
  write_seed(directory, 0, 0, put_one, two.substr(0, two.size() - 2));
  return 0;
}
