/*
 * Drives a puzzle entry from its quotation through description, phrase and completion line to the
 * finished puzzle. take_fields is handed the entry and returns it at the step where it now stands,
 * with refused and message telling how the last fields fared, so one entry is threaded through
 * successive calls; make_puzzle makes the same run from texts given together. Comparing the
 * StartIndexGenerator passed along with a fresh one shows whether a start index has been drawn.
 */
#include "layout/entry_steps.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "files/source_record.h"
#include "layout/start_index_generator.h"

namespace olvarine::layout {
namespace {

constexpr const char* kLine1 = "to be or not to be";
constexpr const char* kLine2 = "that is the question";

// One entry taken through every step in order, each refusal on the way: the fields typed, and the
// step, refusal and message the entry stands at afterwards.
TEST(EntryStepsTest, TheStepsTheirOrderAndTheirRefusals) {
  // Rows depend on the ones before them, since a single entry is carried through the table; moving
  // or removing an accepted row changes the step at which the later ones arrive. A phrase of the
  // wrong length is refused without a message, unlike the other refusals here.
  const struct {
    const char* name;
    EntryFields fields;
    EntryStep step;
    bool refused;
    int message;
  } steps[] = {
      {"a short quotation",
       {"TO BE OR NOT TO BE", ""},
       EntryStep::kQuotation,
       true,
       kEntryMessageTooShort},
      {"too many spaces",
       {"A B C D E F G H IJ K L M NO P QR S T U V W X YZ", ""},
       EntryStep::kQuotation,
       true,
       kEntryMessageTooManySpaces},
      {"rows that will not line up",
       {"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHI", ""},
       EntryStep::kQuotation,
       true,
       kEntryMessageWillNotLineUp},
      {"a quotation that fits", {kLine1, kLine2}, EntryStep::kDescription, false, kNoEntryMessage},
      {"a blank description", {"   ", ""}, EntryStep::kDescription, true, kEntryMessageBlankLine},
      {"a description", {"Hamlet ponders  ", ""}, EntryStep::kPhrase, false, kNoEntryMessage},
      {"a phrase a letter short",
       {"PRINCE OF DENMAR", ""},
       EntryStep::kPhrase,
       true,
       kNoEntryMessage},
      {"a phrase with a letter over",
       {"PRINCE OF DENMARKS", ""},
       EntryStep::kPhrase,
       true,
       kNoEntryMessage},
      {"a phrase", {"prince  of denmark", ""}, EntryStep::kCompletionLine, false, kNoEntryMessage},
      {"a blank completion line",
       {" ", ""},
       EntryStep::kCompletionLine,
       true,
       kEntryMessageBlankLine},
      {"a completion line",
       {"name the speaker. ", ""},
       EntryStep::kFinished,
       false,
       kNoEntryMessage},
      {"fields after the end", {"anything", ""}, EntryStep::kFinished, false, kNoEntryMessage},
  };
  StartIndexGenerator generator;
  const StartIndexGenerator unused;
  PuzzleEntry entry = start_entry(files::SourceRecord{});
  ASSERT_EQ(entry.step, EntryStep::kQuotation);
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    entry = take_fields(std::move(entry), s.fields, generator);
    EXPECT_EQ(entry.step, s.step);
    EXPECT_EQ(entry.refused, s.refused);
    EXPECT_EQ(entry.message, s.message);
    // The start index is drawn on the step into the finished puzzle, and only there.
    EXPECT_EQ(generator == unused, s.step != EntryStep::kFinished);
    if (s.step == EntryStep::kPhrase) {
      // The budget is the number of space cells in the fitted layout: 6 + 7 + 2 over its three
      // rows. PRINCE OF DENMARK has 6 + 2 + 7 = 15 letters, so DENMAR falls one short and DENMARKS
      // goes one over.
      EXPECT_EQ(entry.letter_budget, 15);
    }
  }
  const files::SourceRecord& draft = entry.draft;
  EXPECT_EQ(draft.quotation_line_1.str(), "TO BE OR NOT TO BE");
  EXPECT_EQ(draft.quotation_line_2.str(), "THAT IS THE QUESTION");
  EXPECT_EQ(draft.description.str(), "Hamlet ponders");
  EXPECT_EQ(draft.phrase.str(), "PRINCEOFDENMARK");  // the finished puzzle's letters alone
  // Still the accepted text: the fields sent after the end, "anything", have not replaced it.
  EXPECT_EQ(draft.completion_line.str(), "name the speaker.");
  EXPECT_EQ(draft.column_count, 15);
}

// What a refused step leaves in the draft: the quotation lines as typed, for the author to edit
// again, and a blank completion line in place of the one before.
TEST(EntryStepsTest, ARefusedStepKeepsWhatItTookInTheDraft) {
  StartIndexGenerator generator;
  PuzzleEntry entry = take_fields(start_entry({}), {"to be  or not", ""}, generator);
  ASSERT_TRUE(entry.refused);
  // An accepted quotation ends up in capitals in the draft; after this refusal the lower case and
  // the doubled space are still there.
  EXPECT_EQ(entry.draft.quotation_line_1.str(), "to be  or not");

  files::SourceRecord stored;
  stored.completion_line = "name the speaker.";
  entry = start_entry(stored);
  for (const char* typed : {kLine1, "Hamlet", "PRINCE OF DENMARK"}) {
    // Compares pointers, not text, which works because the loop copies kLine1 itself into typed.
    // The second line goes with the quotation step alone.
    entry = take_fields(std::move(entry), {typed, typed == kLine1 ? kLine2 : ""}, generator);
    ASSERT_FALSE(entry.refused) << typed;
  }
  entry = take_fields(std::move(entry), {"  ", ""}, generator);
  ASSERT_TRUE(entry.refused);
  EXPECT_EQ(entry.draft.completion_line.str(), "");
}

// --build's run of the steps ends at the first text refused, with the step it stopped at.
TEST(EntryStepsTest, MakePuzzleStopsAtTheFirstRefusal) {
  const PuzzleTexts whole = {kLine1, kLine2, "Hamlet", "PRINCE OF DENMARK", "name the speaker."};
  const struct {
    const char* name;
    PuzzleTexts texts;
    EntryStep step;
    int message;
  } cases[] = {
      {"every text", whole, EntryStep::kFinished, kNoEntryMessage},
      {"a short quotation",
       {"TO BE", "", "Hamlet", "PRINCE OF DENMARK", "name the speaker."},
       EntryStep::kQuotation,
       kEntryMessageTooShort},
      {"no description",
       {kLine1, kLine2, "", "PRINCE", ""},
       EntryStep::kDescription,
       kEntryMessageBlankLine},
      {"a short phrase",
       {kLine1, kLine2, "Hamlet", "PRINCE", ""},
       EntryStep::kPhrase,
       kNoEntryMessage},
      {"no completion line",
       {kLine1, kLine2, "Hamlet", "PRINCE OF DENMARK", ""},
       EntryStep::kCompletionLine,
       kEntryMessageBlankLine},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new generator per case, so that the draw made by the finished case cannot show up in
    // another.
    StartIndexGenerator generator;
    // Later texts in a case may be bad as well: "no description" also has a short phrase and a
    // blank completion line, yet the description's message is the one reported.
    const PuzzleEntry entry = make_puzzle(c.texts, generator);
    EXPECT_EQ(entry.step, c.step);
    EXPECT_EQ(entry.refused, c.step != EntryStep::kFinished);
    EXPECT_EQ(entry.message, c.message);
    EXPECT_EQ(generator == StartIndexGenerator{}, c.step != EntryStep::kFinished);
  }
}

}  // namespace
}  // namespace olvarine::layout
