/*
 * Runs the making of a puzzle as a state machine on a PuzzleEntry that is passed in and returned
 * by value. take_fields checks the texts for the current step, changes the draft and returns the
 * entry either advanced or refused at the same step. make_puzzle feeds it prepared texts until it
 * finishes or a step refuses.
 */
#include "layout/entry_steps.h"

#include <utility>

#include "layout/board_generation.h"
#include "layout/puzzle_building.h"
#include "strings/string_operations.h"

namespace olvarine::layout {
namespace {

// Callers must test refused rather than message, because a phrase of the wrong length is refused
// with kNoEntryMessage.
PuzzleEntry refused(PuzzleEntry entry, int message) {
  entry.refused = true;
  entry.message = message;
  return entry;
}

PuzzleEntry advanced(PuzzleEntry entry, EntryStep next) {
  entry.step = next;
  entry.refused = false;
  entry.message = kNoEntryMessage;
  return entry;
}

}  // namespace

PuzzleEntry start_entry(files::SourceRecord draft) {
  PuzzleEntry entry;
  entry.draft = std::move(draft);
  return entry;
}

PuzzleEntry take_fields(PuzzleEntry entry, const EntryFields& fields,
                        StartIndexGenerator& generator) {
  files::SourceRecord& draft = entry.draft;
  switch (entry.step) {
    case EntryStep::kQuotation: {
      entry.fit = accept_quotation_lines(draft, fields.first, fields.second);
      if (entry.fit.failed) return refused(std::move(entry), entry.fit.fit_code);
      return advanced(std::move(entry), EntryStep::kDescription);
    }
    case EntryStep::kDescription:
      if (strings::is_blank(fields.first)) {
        return refused(std::move(entry), kEntryMessageBlankLine);
      }
      accept_description(draft, fields.first);
      // The layout rows are settled by the quotation step, so the cells can be filled now and the
      // budget set that the phrase step compares against.
      fill_quotation_cells(draft);
      entry.letter_budget = count_space_cells(draft);
      return advanced(std::move(entry), EntryStep::kPhrase);
    case EntryStep::kPhrase:
      // A phrase that leaves word gaps empty, or has letters over, has no message: it is typed
      // again with the whole budget.
      if (phrase_letter_count(fields.first) != entry.letter_budget) {
        return refused(std::move(entry), kNoEntryMessage);
      }
      accept_phrase(draft, fields.first);
      return advanced(std::move(entry), EntryStep::kCompletionLine);
    case EntryStep::kCompletionLine:
      accept_completion_line(draft, fields.first);
      if (strings::is_blank(fields.first)) {
        return refused(std::move(entry), kEntryMessageBlankLine);
      }
      // Placed after the blank check, so that a refused completion line draws nothing from the
      // generator.
      generate_letter_rows_and_phrase_cells(draft, generator);
      return advanced(std::move(entry), EntryStep::kFinished);
    case EntryStep::kFinished: break;
  }
  return entry;
}

PuzzleEntry make_puzzle(const PuzzleTexts& texts, StartIndexGenerator& generator) {
  PuzzleEntry entry = start_entry(files::SourceRecord{});
  // Each pass either moves one step on or returns, so the loop ends after at most four calls of
  // take_fields.
  for (;;) {
    EntryFields fields;
    switch (entry.step) {
      case EntryStep::kQuotation: fields = {texts.quotation_line_1, texts.quotation_line_2}; break;
      case EntryStep::kDescription: fields.first = texts.description; break;
      case EntryStep::kPhrase: fields.first = texts.phrase; break;
      case EntryStep::kCompletionLine: fields.first = texts.completion_line; break;
      case EntryStep::kFinished: return entry;
    }
    entry = take_fields(std::move(entry), fields, generator);
    if (entry.refused) return entry;
  }
}

}  // namespace olvarine::layout
