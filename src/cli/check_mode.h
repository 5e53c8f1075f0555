// olvarine --check FILE [--words LIST]: for each puzzle of a quotation list, a source file or a
// play file, its number and first words, whether it fits (and why not), its layout, its phrase's
// length and its readings: one line of tab-separated fields a puzzle, or on a terminal a block a
// puzzle and a summary (cli/check_view.h).
#pragma once

#include <string>
#include <vector>

#include "cli/error_report.h"
#include "layout/quotation_fitting.h"

namespace olvarine::cli {

struct PuzzleToCheck;

int run_check(const std::vector<std::string>& arguments);

// "fits", or the rule that fitting failed, in words an author can act on.
std::string describe_fit(const layout::FitResult& fit);

// Whether the puzzle fits and its phrase has as many letters as the layout has word gaps; the
// reasons why not, one for each, when it does not.
std::vector<std::string> build_refusals(const PuzzleToCheck& puzzle);

// The first words of the quotation, for telling the puzzles apart.
std::string first_words(const std::string& quotation);

}  // namespace olvarine::cli
