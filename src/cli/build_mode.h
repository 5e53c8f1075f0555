// olvarine --build FILE NAME: a quotation list made into NAME.ols and NAME.OLP as the editor
// would have written them had the author typed the same texts: the same fitting, the same boards
// (the start indices drawn in the same order), the author's name in the header and the save
// sequence. Nothing is written unless every puzzle can be made.
#pragma once

#include <string>
#include <vector>

#include "cli/quotation_list.h"
#include "layout/start_index_generator.h"

namespace olvarine::cli {

int run_build(const std::vector<std::string>& arguments);

// Writes the files for a list whose puzzles have all been checked, through the editor's own file
// operations, drawing the start indices from the generator. The source file's name ends in
// ".ols"; it must not exist yet. A failing file operation throws platform::RunTimeError.
void write_puzzle_files(const QuotationList& list, const std::string& source_name,
                        layout::StartIndexGenerator& generator);

}  // namespace olvarine::cli
