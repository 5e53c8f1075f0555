// Writes the seed inputs of play_record_fuzz into a directory: playable boards followed by keys,
// and records that cannot be played.
#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "files/play_record.h"
#include "play/play_board_fixture.h"
#include "screen/key_codes.h"

namespace {

using namespace olvarine;

void write_seed(const std::string& path, const files::PlayRecord& record,
                const std::vector<std::uint8_t>& keys) {
  files::PlayRecordBytes bytes = files::encode_play_record(record);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  out.write(reinterpret_cast<const char*>(keys.data()), static_cast<std::streamsize>(keys.size()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_play_seeds DIRECTORY\n";
    return 2;
  }
  const std::string directory = argv[1];
  // The fuzz target maps each key byte to a play key by its remainder; small numbers pick them in
  // order: 0 Space, 3 Up, 5 Down, 7 Left, 9 Right, 11 F1, 12 F2, 13 F5, 14 F6, 15 F7, 16 F9.
  const std::vector<std::uint8_t> moves = {0, 3, 0, 5, 5, 0, 3, 3, 3, 0, 9, 0, 7, 14, 13, 0, 3, 0};
  const std::vector<std::uint8_t> assists = {14, 14, 16, 12, 15, 0, 11, 9, 9, 0, 3, 0, 16};
  write_seed(directory + "/three_rows_moves", play::testing::cat_board(), moves);
  write_seed(directory + "/three_rows_assists", play::testing::cat_board(), assists);
  files::PlayRecord wide = play::testing::make_board(
      {"THE QUICK BROWN FOX JUMPS OVER", "THE LAZY DOG AND THEN RUNS OFF",
       "INTO THE WOODS WHERE IT HIDES ", "UNTIL NIGHT FALLS ONCE AGAIN  "},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZABCD", "EFGHIJKLMNOPQRSTUVWXYZABCDEFGH",
       "IJKLMNOPQRSTUVWXYZABCDEFGHIJKL", "MNOPQRSTUVWXYZABCDEFGHIJKLMNOP"});
  write_seed(directory + "/four_rows_wide", wide, moves);
  files::PlayRecord header;
  header.description = "Ann Example";
  write_seed(directory + "/header_record", header, {});
  files::PlayRecord damaged = play::testing::cat_board();
  damaged.cell(2, 1).source_row = 9;
  write_seed(directory + "/bad_source_row", damaged, moves);
  return 0;
}
