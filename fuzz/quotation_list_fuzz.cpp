// The command line's readers on untrusted text and records: a quotation list is read, each of its
// first puzzles made as the editor would make it and searched for other readings; input as long
// as a play record is also taken as one, and checked the same way once it passes the play check.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "cli/puzzle_reading.h"
#include "files/play_record.h"
#include "files/play_record_check.h"
#include "formats/quotation_list.h"
#include "readings/readings.h"
#include "readings/word_list.h"

namespace {

using namespace olvarine;

constexpr int kPuzzlesMade = 4;
constexpr std::int64_t kBudget = 200'000;

const readings::WordList& words() {
  static const readings::WordList list = readings::WordList::from_text(
      "a\ni\nto\nbe\nor\nnot\nthe\nis\nit\non\nno\nwill\nwile\nwell\ndone\nsaid\nthat\nbest\n"
      "time\ntimes\nworst\nwas\nof\nand\ndon't\nman\nmen\nan\nat\nas\n");
  return list;
}

void check(const cli::PuzzleToCheck& puzzle) {
  if (!puzzle.laid_out) return;
  readings::Readings readings = readings::find_readings(puzzle.board, words(), kBudget);
  (void)readings::describe_readings(readings);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  formats::ListReading reading =
      formats::read_quotation_list(std::string_view(reinterpret_cast<const char*>(data), size));
  int number = 0;
  for (const formats::ListedPuzzle& listed : reading.list.puzzles) {
    if (++number > kPuzzlesMade) break;
    check(cli::puzzle_from_list(listed, number));
  }
  if (size >= files::kPlayRecordSize) {
    files::PlayRecord play = files::decode_play_record(
        std::span<const std::uint8_t, files::kPlayRecordSize>(data, files::kPlayRecordSize));
    if (files::is_playable(play)) check(cli::puzzle_from_play_record(play, 1));
  }
  return 0;
}
