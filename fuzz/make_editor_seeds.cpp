// Writes the seed inputs of editor_session_fuzz into a directory: sessions that add a puzzle to a
// new file, mark one for deletion, edit one, change the author's name, and open a file with a
// marked puzzle and a part-record at its end or with damaged records.
#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "editor_session.h"
#include "files/source_record.h"
#include "layout/board_generation.h"
#include "layout/quotation_fitting.h"
#include "layout/start_index_generator.h"

namespace {

using namespace olvarine;
using fuzzing::kF10;

constexpr char kEnter = '\r';
constexpr char kEsc = 27;
// Extended keys are single bytes counted up from kFirstExtendedKey, so a whole session can be a
// plain string with one char for each key.
const char kDown = static_cast<char>(fuzzing::kFirstExtendedKey + 2);
const char kEnd = static_cast<char>(fuzzing::kFirstExtendedKey + 6);

constexpr const char* kQuotations[] = {
    "THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG",
    "A JOURNEY OF MANY MILES BEGINS WITH A SINGLE STEP",
    "NOT ALL THOSE WHO WANDER ARE LOST IN THE WOODS",
};

// Fits the quotation in a scratch record and counts its gaps the way puzzle() does, so that
// entry() types one phrase letter for each gap.
int gaps_of(const std::string& quotation) {
  files::SourceRecord record;
  record.quotation_line_1 = quotation;
  layout::fit_quotation(record);
  return layout::count_space_cells(record);
}

// A puzzle as the entry steps leave it.
files::SourceRecord puzzle(const std::string& quotation, const std::string& clue) {
  files::SourceRecord record;
  record.quotation_line_1 = quotation;
  record.description = clue;
  record.completion_line = "name the answer.";
  // The fit comes first because the gap count that sets the phrase's length is read from the
  // layout it leaves. A quotation that does not fit goes back with its texts alone, without phrase
  // or cells.
  if (layout::fit_quotation(record).failed) return record;
  record.phrase = std::string(static_cast<std::size_t>(layout::count_space_cells(record)), 'E');
  layout::StartIndexGenerator generator;
  layout::fill_quotation_cells(record);
  layout::fill_letter_rows(record, generator);
  layout::build_phrase_cells(record);
  return record;
}

// Joins the encoded records end to end with no count or separator, so the header has to be first
// in the vector.
std::string source_file(const std::vector<files::SourceRecord>& records) {
  std::string bytes;
  for (const files::SourceRecord& record : records) {
    files::SourceRecordBytes encoded = files::encode_source_record(record);
    bytes.append(encoded.begin(), encoded.end());
  }
  return bytes;
}

// The header takes index 0, so a puzzle's index is also its number: marked[2] in main is the
// second puzzle.
std::vector<files::SourceRecord> three_puzzles() {
  files::SourceRecord header;
  header.description = "Ann Example";
  return {header, puzzle(kQuotations[0], "Foxes"), puzzle(kQuotations[1], "Journeys"),
          puzzle(kQuotations[2], "Wanderers")};
}

// The entry steps by keys, ending on the check screen with `check_key`.
std::string entry(const std::string& typed, const std::string& stored, char check_key) {
  // With `typed` empty the quotation on the screen is kept, so `stored` has to be the text already
  // in the record being edited.
  const int gaps = gaps_of(typed.empty() ? stored : typed);
  return typed + kF10 + "Clue" + kF10 + " " + std::string(static_cast<std::size_t>(gaps), 'E') +
         kEnter + "spell it." + kF10 + check_key;
}

// The source's length goes first in two bytes, low byte first, to show where the keys start: 300
// bytes give 44 and 1. The source has to stay under 65,536 bytes, since higher bits of the length
// are dropped.
void write_seed(const std::string& path, const std::string& source, const std::string& keys) {
  std::string input;
  input += static_cast<char>(source.size() & 0xFF);
  input += static_cast<char>(source.size() >> 8);
  input += source + keys;
  std::ofstream(path, std::ios::binary)
      .write(input.data(), static_cast<std::streamsize>(input.size()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_editor_seeds DIRECTORY\n";
    return 2;
  }
  const std::string directory = argv[1];
  const std::string three = source_file(three_puzzles());
  // The std::string around the first key is needed: adding a char to a bare literal would move a
  // pointer instead of joining text.
  write_seed(directory + "/new_file_add", "",
             "Ann" + std::string(1, kF10) + "A" + entry(kQuotations[0], "", 'S') + "Q");
  write_seed(directory + "/mark_the_second", three,
             std::string(1, kF10) + "V" + kDown + kEnter + "DQQ");
  write_seed(directory + "/edit_the_first", three,
             std::string(1, kF10) + "V" + kEnter + "E" + entry("", kQuotations[0], 'S') + "QQ");
  write_seed(directory + "/mark_and_unmark", three,
             std::string(1, kF10) + "V" + kEnter + "DQV" + kDown + kEnter + "DDQQ");
  // Seven backspaces from the end of "Ann Example" take off "Example", so the name becomes "Ann
  // Bea".
  write_seed(directory + "/author_name", three,
             std::string(1, kEnd) + "\b\b\b\b\b\b\bBea" + kF10 + "Q");
  std::vector<files::SourceRecord> marked = three_puzzles();
  marked[2].deleted_mark = 1;
  // The 100 extra bytes are part of the source argument, so its length counts them and they are
  // not read as keys.
  write_seed(directory + "/marked_and_part_record", source_file(marked) + std::string(100, 'x'),
             std::string(1, kF10) + "Q");
  std::vector<files::SourceRecord> damaged = three_puzzles();
  // Values are spoiled after the puzzles are built, in the first and third only; the keys then
  // open both.
  damaged[1].row_count = 9;
  damaged[1].cell(1, 1).screen_row = 200;
  damaged[3].column_count = -4;
  write_seed(directory + "/damaged_records", source_file(damaged),
             std::string(1, kF10) + "V" + kEnter + kEsc + "V" + kDown + kDown + kEnter + "EQQ");
  write_seed(directory + "/all_marked", three,
             std::string(1, kF10) + "V" + kEnter + "DQV" + kDown + kEnter + "DQV" + kDown + kDown +
                 kEnter + "DQQ");
  return 0;
}
