// olvarine --build FILE NAME: a quotation list made into NAME.ols and NAME.OLP as the editor
// would have written them had the author typed the same texts: the same fitting, the same boards
// (the start indices drawn in the same order), the author's name in the header, the same bytes.
// Nothing is written unless every puzzle can be made, and then both files appear whole or
// neither does.
#pragma once

#include <string>
#include <vector>

#include "cli/puzzle_reading.h"
#include "formats/quotation_list.h"
#include "layout/start_index_generator.h"
#include "platform/replacement_file.h"

namespace olvarine::cli {

int run_build(const std::vector<std::string>& arguments);

// The files written (the play file's name as the editor finds it beside the source file: without
// regard to case, a link followed) and the puzzles they hold.
struct WrittenFiles {
  std::string source_name;
  std::string play_name;
  int puzzles = 0;
};

// Writes the files for a list whose puzzles have all been checked, drawing the start indices from
// the generator: both are written beside their names and put in place together, the source file
// only where no file of its name exists. A failing file operation throws platform::RunTimeError
// naming the file, with EEXIST and the source file's name where that file is there already;
// nothing is left behind. The source file's name ends in ".ols". The fault, which tests set,
// counts down the writes of both files.
WrittenFiles write_puzzle_files(const formats::QuotationList& list, const std::string& source_name,
                                layout::StartIndexGenerator& generator,
                                platform::WriteFault* write_fault = nullptr);

// Each puzzle of the list laid out once, in order, its start indices drawn from the generator: as
// the check sees it and as the files hold it.
std::vector<MadePuzzle> make_puzzles(const formats::QuotationList& list,
                                     layout::StartIndexGenerator& generator);

// The same writing of puzzles made already: the author's name in the header, then the record of
// each puzzle that has one.
WrittenFiles write_puzzle_files(const std::string& author, const std::vector<MadePuzzle>& puzzles,
                                const std::string& source_name,
                                platform::WriteFault* write_fault = nullptr);

}  // namespace olvarine::cli
