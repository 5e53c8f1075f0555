// Writes the seed inputs of source_record_fuzz into a directory: records made by fitting and board
// generation as the editor makes them, a header record, and damaged records.
#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>

#include "files/source_record.h"
#include "layout/board_generation.h"
#include "layout/quotation_fitting.h"
#include "layout/start_index_generator.h"

namespace {

using namespace olvarine;

void write_seed(const std::string& path, const files::SourceRecord& record) {
  files::SourceRecordBytes bytes = files::encode_source_record(record);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// A puzzle as the entry steps leave it: the quotation fitted, the board filled, the phrase cells
// built, with a phrase of as many letters as the layout has gaps.
files::SourceRecord puzzle(const std::string& line_1, const std::string& line_2) {
  files::SourceRecord record;
  record.quotation_line_1 = line_1;
  record.quotation_line_2 = line_2;
  record.description = "A clue for the quotation";
  record.completion_line = "name the answer.";
  if (layout::fit_quotation(record).failed) return record;
  record.phrase = std::string(static_cast<std::size_t>(layout::count_space_cells(record)), 'E');
  layout::StartIndexGenerator generator;
  layout::fill_quotation_cells(record);
  layout::fill_letter_rows(record, generator);
  layout::build_phrase_cells(record);
  return record;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_source_seeds DIRECTORY\n";
    return 2;
  }
  const std::string directory = argv[1];
  write_seed(directory + "/three_rows", puzzle("THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG", ""));
  write_seed(directory + "/four_rows", puzzle("A JOURNEY OF A THOUSAND MILES BEGINS WITH ONE STEP",
                                              "AND ENDS WHEN THE TRAVELLER SITS DOWN TO REST"));
  files::SourceRecord header;
  header.description = "Ann Example";
  write_seed(directory + "/header_record", header);
  files::SourceRecord damaged = puzzle("NOT ALL THOSE WHO WANDER ARE LOST IN THE WOODS", "");
  damaged.cell(2, 1).source_row = 9;
  damaged.phrase.bytes()[0] = 200;
  write_seed(directory + "/damaged", damaged);
  return 0;
}
