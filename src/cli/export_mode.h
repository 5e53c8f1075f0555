// olvarine --export FILE N OUT: puzzle N of a play file or a source file written as a crossword
// that other solvers open, OUT.ipuz or OUT.jpz by its extension; with N "all", OUT is a folder
// and each puzzle goes into a file of its own there, named after FILE and the puzzle's number
// (--format jpz for JPZ files, ipuz otherwise). Every file is written beside its name and renamed
// into place, and none is put in place unless all of them were written. Exit code 0, or 2 with
// one line on the standard error naming what is wrong.
#pragma once

#include <string>
#include <vector>

#include "cli/mode_options.h"

namespace olvarine::cli {

inline constexpr char kExportUsage[] =
    "--export FILE N OUT.ipuz|OUT.jpz, or --export FILE all FOLDER [--format ipuz|jpz]";

enum class CrosswordFormat { kIpuz, kJpz };

// The file a puzzle of `all` goes into: FOLDER/NAME-NN.ipuz, NAME the file's own name without its
// extension, NN the puzzle's number with as many digits as the file's last number has.
std::string exported_file_name(const std::string& folder, const std::string& puzzle_file,
                               int number, int puzzle_count, CrosswordFormat format);

// The parameters after --export.
int run_export_mode(const std::vector<std::string>& arguments);

}  // namespace olvarine::cli
