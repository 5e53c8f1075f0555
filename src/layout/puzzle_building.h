// The record side of making a puzzle: what each entry step does to the source record once the
// author has accepted its field. The entry steps (layout/entry_steps.h) run them in their order.
#pragma once

#include <string>
#include <string_view>

#include "layout/quotation_fitting.h"
#include "layout/start_index_generator.h"

namespace olvarine::files {
struct SourceRecord;
}  // namespace olvarine::files

namespace olvarine::layout {

// The widths of the entry fields: each quotation line, the description and the completion line
// hold 50 characters, the phrase 38.
inline constexpr int kLineFieldWidth = 50;
inline constexpr int kPhraseFieldWidth = 38;

// Stores both quotation lines as their fields hold them (padded to the field width) and fits the
// quotation. On success the lines lose their trailing spaces, and the lines and layout rows are
// upper-cased; on a refusal the record holds the cleaned lines as they were typed.
FitResult accept_quotation_lines(files::SourceRecord& record, std::string_view line_1,
                                 std::string_view line_2);

// The description and the completion line keep their case and lose their trailing spaces.
void accept_description(files::SourceRecord& record, std::string_view text);
void accept_completion_line(files::SourceRecord& record, std::string_view text);

// The phrase loses its trailing spaces, runs of spaces become one, and it is upper-cased.
void accept_phrase(files::SourceRecord& record, std::string_view text);

// The letters a phrase puts into the word gaps: every character of it but the spaces.
int phrase_letter_count(std::string_view phrase);

// The check screen's generation: the letter rows with a start index drawn from the generator,
// then the phrase cells.
void generate_letter_rows_and_phrase_cells(files::SourceRecord& record,
                                           StartIndexGenerator& generator);

}  // namespace olvarine::layout
