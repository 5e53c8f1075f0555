/*
 * Puts the texts of a puzzle into the source record in the form the board needs, and starts the
 * last stage of generation. Apart from the fit of the quotation, nothing is checked here;
 * take_fields refuses blank lines and wrong phrase lengths.
 */
#include "layout/puzzle_building.h"

#include <algorithm>

#include "files/source_record.h"
#include "layout/board_generation.h"
#include "strings/string_operations.h"

namespace olvarine::layout {
namespace {

std::string upper_cased(std::string text) {
  strings::upper_case(text);
  return text;
}

}  // namespace

FitResult accept_quotation_lines(files::SourceRecord& record, std::string_view line_1,
                                 std::string_view line_2) {
  // The fields are written whole first, as the entry screen hands them over: the bytes behind
  // the trimmed lines then hold the field's blanks, the same whichever way the puzzle was made.
  record.quotation_line_1 = strings::pad_right(line_1, kLineFieldWidth, ' ');
  record.quotation_line_2 = strings::pad_right(line_2, kLineFieldWidth, ' ');
  FitResult fit = fit_quotation(record);
  // Returns before the upper-casing, so lines that do not fit are not changed any further here.
  if (fit.failed) return fit;
  record.quotation_line_1 = upper_cased(strings::trim_right(record.quotation_line_1.str(), ' '));
  record.quotation_line_2 = upper_cased(strings::trim_right(record.quotation_line_2.str(), ' '));
  for (files::ShortString<38>& row : record.layout_rows) row = upper_cased(row.str());
  return fit;
}

void accept_description(files::SourceRecord& record, std::string_view text) {
  record.description = strings::trim_right(text, ' ');
}

void accept_completion_line(files::SourceRecord& record, std::string_view text) {
  record.completion_line = strings::trim_right(text, ' ');
}

void accept_phrase(files::SourceRecord& record, std::string_view text) {
  // Single spaces between words stay until fill_letter_rows removes them. Trimming and collapsing
  // touch spaces alone, so the letter count that take_fields checked still holds.
  record.phrase = upper_cased(strings::collapse_doubles(strings::trim_right(text, ' '), ' '));
}

int phrase_letter_count(std::string_view phrase) {
  return static_cast<int>(
      std::count_if(phrase.begin(), phrase.end(), [](char c) { return c != ' '; }));
}

void generate_letter_rows_and_phrase_cells(files::SourceRecord& record,
                                           StartIndexGenerator& generator) {
  // Must come first, because it strips the phrase's spaces. In the other order 'OUR DAY' would get
  // 7 phrase cells, one of them a gap block, instead of 6.
  fill_letter_rows(record, generator);
  build_phrase_cells(record);
}

}  // namespace olvarine::layout
