// Quotation fitting: turns the two quotation lines of the source record into a grid of three or
// four equally wide rows, split at word gaps, and stores it as the record's layout rows.
#pragma once

#include <cstdint>

namespace olvarine::files {
struct SourceRecord;
}  // namespace olvarine::files

namespace olvarine::layout {

inline constexpr int kMinimumQuotationLength = 31;  // shorter quotations are refused
inline constexpr int kFourRowThreshold = 73;        // from this length on, four rows
inline constexpr int kBalanceTolerance = 6;         // longest row minus shortest row
inline constexpr int kTargetGrowthLimit = 4;        // the target stops above n div rows + 4
inline constexpr int kMaximumWidth = 30;            // columns of a layout
inline constexpr int kMaximumSpaceCells = 30;       // word gaps the phrase has to fill

// Why a quotation could not be fitted (the entry screen shows a message for each).
inline constexpr std::int16_t kFitTooShort = 1;
inline constexpr std::int16_t kFitTooManySpaces = 2;  // the layout is stored all the same
inline constexpr std::int16_t kFitWillNotLineUp = 3;

// Which rule of fitting a quotation failed, finer than the fit code: the code-3 refusals come
// from two rules, a split that leaves too little text for the rows after it and a layout too wide.
enum class FitRule { kFits, kTooShort, kCannotSplit, kTooWide, kTooManySpaces };

// What fitting found, for telling an author what to change. Lengths that fitting did not reach
// stay 0.
struct FitDetail {
  FitRule rule = FitRule::kFits;
  int length = 0;       // of the cleaned quotation
  int row_count = 0;    // the rows it was split into (3 or 4), 0 when too short
  int widest_row = 0;   // 1-based: the first row as wide as the layout
  int width = 0;        // of the justified rows
  int space_cells = 0;  // counted once a layout was stored
  bool operator==(const FitDetail&) const = default;
};

struct FitResult {
  bool failed = false;
  std::int16_t fit_code = 0;  // 0 on success
  FitDetail detail;
  // Equal outcomes: the flag and the code the entry screen acts on.
  bool operator==(const FitResult& other) const {
    return failed == other.failed && fit_code == other.fit_code;
  }
};

// Cleans the quotation lines in the record (a blank line becomes empty, trailing spaces go), then
// fits the quotation. On success, and on kFitTooManySpaces, the layout rows, row count and column
// count hold the new layout; otherwise they keep what they held. The letters keep their case.
FitResult fit_quotation(files::SourceRecord& record);

// The spaces in layout rows 1..row count at columns 1..column count: the word gaps, each of which
// takes one letter of the phrase. Counts stay within the rows' capacity whatever the record holds.
int count_space_cells(const files::SourceRecord& record);

}  // namespace olvarine::layout
