#include "layout/quotation_fitting.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/source_record.h"
#include "strings/string_operations.h"

namespace olvarine::layout {

namespace {

using Rows = std::vector<std::string>;

// Justification of each row, row 1 first: L pad right, R pad left, C centre in width. The
// arrangements are tried in this order until one leaves no column blank in every row.
constexpr std::array<std::string_view, 4> kThreeRowArrangements = {"LRC", "LCR", "RCL", "CLR"};
constexpr std::array<std::string_view, 3> kFourRowArrangements = {"LCCR", "CRLC", "LRLR"};

int length_of(std::string_view text) { return static_cast<int>(text.size()); }

// A blank line becomes empty and both lines lose their trailing spaces; leading spaces stay.
template <typename Line>
void clean_line(Line& line) {
  line.assign(strings::trim_right(line.str(), ' '));
}

std::string quotation_text(const files::SourceRecord& record) {
  std::string line_1 = record.quotation_line_1.str();
  std::string text = record.quotation_line_2.str();
  if (!line_1.empty()) text = line_1 + " " + text;
  return strings::collapse_doubles(strings::trim_right(text, ' '), ' ');
}

// The 1-based position of the last space at or before the target, 0 when there is none.
int split_point(std::string_view text, int target) {
  int point = 0;
  int last = std::min(target, length_of(text));
  for (int position = 1; position <= last; ++position) {
    if (text[static_cast<std::size_t>(position - 1)] == ' ') point = position;
  }
  return point;
}

// Characters 1 .. point - 1: the row in front of the space at the split point.
std::string before_split(std::string_view text, int point) {
  return point <= 1 ? std::string()
                    : std::string(text.substr(0, static_cast<std::size_t>(point - 1)));
}

// Characters point + 1 .. end: what follows the space (all of the text when there is no split).
std::string after_split(std::string_view text, int point) {
  return std::string(text.substr(static_cast<std::size_t>(point)));
}

// Whether the rest leaves enough text for the rows still to come.
bool leaves_enough(std::string_view rest, int target) {
  return length_of(rest) - target >= target / 2;
}

std::optional<Rows> split_three_rows(std::string_view text, int target) {
  int point_1 = split_point(text, target);
  std::string rest = after_split(text, point_1);
  if (!leaves_enough(rest, target)) return std::nullopt;
  int point_2 = split_point(rest, target);
  return Rows{before_split(text, point_1), before_split(rest, point_2), after_split(rest, point_2)};
}

// Row 3 of four keeps the space that ends it, and that space counts in the balance and the width.
std::optional<Rows> split_four_rows(std::string_view text, int target) {
  int point_1 = split_point(text, target);
  std::string rest_1 = after_split(text, point_1);
  int point_2 = split_point(rest_1, target);
  std::string rest_2 = after_split(rest_1, point_2);
  if (!leaves_enough(rest_2, target)) return std::nullopt;
  int point_3 = split_point(rest_2, target);
  return Rows{before_split(text, point_1), before_split(rest_1, point_2),
              rest_2.substr(0, static_cast<std::size_t>(point_3)), after_split(rest_2, point_3)};
}

bool is_balanced(const Rows& rows) {
  auto [shortest, longest] = std::minmax_element(
      rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.size() < b.size(); });
  return length_of(*longest) - length_of(*shortest) <= kBalanceTolerance;
}

// Tries growing targets until the rows balance; past the largest target the last split stands.
// No value means a split left too little text for the rows after it.
std::optional<Rows> split_into_rows(std::string_view text, int row_count) {
  int n = length_of(text);
  int target = row_count == 3 ? n / 3 : n / 4 + n % 4 + 1;
  int largest_target = n / row_count + kTargetGrowthLimit;
  while (true) {
    std::optional<Rows> rows =
        row_count == 3 ? split_three_rows(text, target) : split_four_rows(text, target);
    if (!rows || is_balanced(*rows)) return rows;
    ++target;
    if (target > largest_target) return rows;
  }
}

std::string justify(std::string_view row, int width, char justification) {
  switch (justification) {
    case 'L': return strings::pad_right(row, width, ' ');
    case 'R': return strings::pad_left(row, width, ' ');
    default: return strings::centre_in_width(row, width, ' ');
  }
}

bool has_blank_column(const Rows& rows, int width) {
  for (std::size_t column = 0; column < static_cast<std::size_t>(width); ++column) {
    bool blank = std::all_of(rows.begin(), rows.end(),
                             [column](const std::string& row) { return row[column] == ' '; });
    if (blank) return true;
  }
  return false;
}

// Justifies every row to the width of the longest; when each arrangement leaves a blank column,
// the last one is taken.
Rows justify_rows(const Rows& rows) {
  int width = 0;
  for (const std::string& row : rows) width = std::max(width, length_of(row));
  std::span<const std::string_view> arrangements =
      rows.size() == 3 ? std::span<const std::string_view>(kThreeRowArrangements)
                       : std::span<const std::string_view>(kFourRowArrangements);
  Rows justified;
  for (std::string_view arrangement : arrangements) {
    justified.clear();
    for (std::size_t r = 0; r < rows.size(); ++r) {
      justified.push_back(justify(rows[r], width, arrangement[r]));
    }
    if (!has_blank_column(justified, width)) break;
  }
  return justified;
}

void store_layout(files::SourceRecord& record, const Rows& rows) {
  for (std::size_t r = 0; r < rows.size(); ++r) record.layout_rows[r].assign(rows[r]);
  record.row_count = static_cast<std::int16_t>(rows.size());
  record.column_count = static_cast<std::int16_t>(rows.front().size());
}

FitResult refusal(std::int16_t fit_code, FitRule rule, FitDetail detail) {
  detail.rule = rule;
  return {true, fit_code, detail};
}

// The first of the rows as split that is as long as the longest, 1-based.
int widest_row_of(const Rows& rows) {
  auto widest = std::max_element(rows.begin(), rows.end(),
                                 [](const auto& a, const auto& b) { return a.size() < b.size(); });
  return static_cast<int>(widest - rows.begin()) + 1;
}

}  // namespace

FitResult fit_quotation(files::SourceRecord& record) {
  clean_line(record.quotation_line_1);
  clean_line(record.quotation_line_2);
  std::string text = quotation_text(record);
  FitDetail detail;
  detail.length = length_of(text);
  if (detail.length < kMinimumQuotationLength)
    return refusal(kFitTooShort, FitRule::kTooShort, detail);

  detail.row_count = detail.length < kFourRowThreshold ? 3 : 4;
  std::optional<Rows> rows = split_into_rows(text, detail.row_count);
  if (!rows) return refusal(kFitWillNotLineUp, FitRule::kCannotSplit, detail);
  Rows justified = justify_rows(*rows);
  detail.width = length_of(justified.front());
  detail.widest_row = widest_row_of(*rows);
  // Checked before storing: a layout row holds at most 38 characters.
  if (detail.width > kMaximumWidth) return refusal(kFitWillNotLineUp, FitRule::kTooWide, detail);

  store_layout(record, justified);
  detail.space_cells = count_space_cells(record);
  if (detail.space_cells > kMaximumSpaceCells) {
    return refusal(kFitTooManySpaces, FitRule::kTooManySpaces, detail);
  }
  return {false, 0, detail};
}

int count_space_cells(const files::SourceRecord& record) {
  int row_count = std::clamp<int>(record.row_count, 0, static_cast<int>(record.layout_rows.size()));
  int column_count = std::max<int>(record.column_count, 0);
  int spaces = 0;
  for (int r = 0; r < row_count; ++r) {
    std::string row = record.layout_rows[static_cast<std::size_t>(r)].str();
    int columns = std::min(column_count, length_of(row));
    spaces += static_cast<int>(std::count(row.begin(), row.begin() + columns, ' '));
  }
  return spaces;
}

}  // namespace olvarine::layout
