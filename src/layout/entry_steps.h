// The order of making a puzzle, once for every way of making one: the entry steps as a state
// machine on a draft source record. The editor's entry screens draw its state and hand it what
// the author typed; --build hands it the texts of a quotation list. Pure: it writes no file and
// draws nothing.
#pragma once

#include <string>

#include "files/source_record.h"
#include "layout/puzzle_texts.h"
#include "layout/quotation_fitting.h"
#include "layout/start_index_generator.h"

namespace olvarine::layout {

// Why the fields of a step were refused; codes 1..3 are the fit codes of quotation fitting.
inline constexpr int kNoEntryMessage = 0;
inline constexpr int kEntryMessageTooShort = 1;
inline constexpr int kEntryMessageTooManySpaces = 2;
inline constexpr int kEntryMessageWillNotLineUp = 3;
inline constexpr int kEntryMessageBlankLine = 4;

// The steps in their order: the two quotation lines, the description, the phrase (the quotation
// cells are laid out on the way in), the completion line, and the finished puzzle with its letter
// rows, which the author saves or abandons.
enum class EntryStep { kQuotation, kDescription, kPhrase, kCompletionLine, kFinished };

// What the author typed into the fields of the current step, as the fields hold it: the quotation
// step reads both lines, every other step the first.
struct EntryFields {
  std::string first;
  std::string second;
};

struct PuzzleEntry {
  EntryStep step = EntryStep::kQuotation;
  files::SourceRecord draft;
  // The letters the phrase must hold: the layout's word gaps, set on the way into the phrase step.
  int letter_budget = 0;
  // The refusal of the fields last taken, kNoEntryMessage when they were taken or when the refusal
  // has no message (a phrase of another length is typed again).
  int message = kNoEntryMessage;
  bool refused = false;  // the fields last taken were refused: the step stays
  FitResult fit;         // the fit of the quotation lines last taken
};

// The entry at its first step on the draft (cleared for a new puzzle, the stored one to edit).
PuzzleEntry start_entry(files::SourceRecord draft);

// Takes the fields of the entry's step and returns the entry that follows: the next step with the
// draft changed, or the same step, refused, with its message. A refused quotation leaves the
// cleaned lines in the draft; a refused completion line is kept in the draft all the same. The
// step into kFinished draws the start index from the generator. A finished entry is returned as
// it is.
PuzzleEntry take_fields(PuzzleEntry entry, const EntryFields& fields,
                        StartIndexGenerator& generator);

// The entry steps run on a cleared draft (as Add starts them) with each text typed once, as far as
// they go: the entry ends at the first step that refuses its text. Only a puzzle that reaches
// kFinished has a board; a refusal before it draws no start index.
PuzzleEntry make_puzzle(const PuzzleTexts& texts, StartIndexGenerator& generator);

}  // namespace olvarine::layout
