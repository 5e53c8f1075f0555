#include "layout/puzzle_building.h"

#include <algorithm>

#include "layout/board_generation.h"
#include "layout/string_operations.h"

namespace olvarine::layout {
namespace {

std::string without_trailing_spaces(std::string_view text) {
  std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

std::string upper_cased(std::string text) {
  upper_case(text);
  return text;
}

}  // namespace

FitResult accept_quotation_lines(files::SourceRecord& record, std::string_view line_1,
                                 std::string_view line_2) {
  // The fields are written whole first, as the entry screen hands them over: the bytes behind
  // the trimmed lines then hold the field's blanks, the same whichever way the puzzle was made.
  record.quotation_line_1 = pad_right(line_1, kLineFieldWidth, ' ');
  record.quotation_line_2 = pad_right(line_2, kLineFieldWidth, ' ');
  FitResult fit = fit_quotation(record);
  if (fit.failed) return fit;
  record.quotation_line_1 = upper_cased(without_trailing_spaces(record.quotation_line_1.str()));
  record.quotation_line_2 = upper_cased(without_trailing_spaces(record.quotation_line_2.str()));
  for (files::ShortString<38>& row : record.layout_rows) row = upper_cased(row.str());
  return fit;
}

void accept_description(files::SourceRecord& record, std::string_view text) {
  record.description = without_trailing_spaces(text);
}

void accept_completion_line(files::SourceRecord& record, std::string_view text) {
  record.completion_line = without_trailing_spaces(text);
}

void accept_phrase(files::SourceRecord& record, std::string_view text) {
  record.phrase = upper_cased(collapse_doubles(without_trailing_spaces(text), ' '));
}

int phrase_letter_count(std::string_view phrase) {
  return static_cast<int>(
      std::count_if(phrase.begin(), phrase.end(), [](char c) { return c != ' '; }));
}

void generate_letter_rows_and_phrase_cells(files::SourceRecord& record,
                                           StartIndexGenerator& generator) {
  fill_letter_rows(record, generator);
  build_phrase_cells(record);
}

PuzzleMaking make_puzzle(files::SourceRecord& record, const PuzzleTexts& texts,
                         StartIndexGenerator& generator) {
  PuzzleMaking making;
  making.fit = accept_quotation_lines(record, texts.quotation_line_1, texts.quotation_line_2);
  if (making.fit.failed) return making;
  accept_description(record, texts.description);
  fill_quotation_cells(record);
  accept_phrase(record, texts.phrase);
  accept_completion_line(record, texts.completion_line);
  if (phrase_letter_count(record.phrase.str()) != count_space_cells(record)) return making;
  generate_letter_rows_and_phrase_cells(record, generator);
  making.generated = true;
  return making;
}

}  // namespace olvarine::layout
