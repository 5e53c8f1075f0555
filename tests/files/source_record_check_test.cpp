/*
 * Checks which source records are accepted as sound, and that a source file is created whole or
 * not at all. An undamaged sample record has to pass; a parameterised test then spoils one field
 * at a time and expects a refusal. The last test makes a write fail while a new file is being
 * created, looks for leftovers, and creates the file again with the same object.
 */
#include "files/source_record_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <string>

#include "files/opening_and_saving.h"
#include "files/puzzle_fixtures.h"
#include "files/record_file.h"
#include "platform/run_time_error.h"
#include "support/screen_text.h"

namespace olvarine::files {
namespace {

TEST(SourceRecordCheck, ARecordAsTheEditorWritesItIsSound) {
  EXPECT_TRUE(is_sound_source_record(testing::sample_source_record(1)));
}

// One way to spoil a record: apply changes it in place, and what names the field in the failure
// message.
struct Damage {
  const char* what;
  std::function<void(SourceRecord&)> apply;
};

class DamagedSourceRecord : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedSourceRecord, IsRefused) {
  // Starts from a fresh sound record each time, so the refusal can come from nothing but the one
  // damage applied.
  SourceRecord record = testing::sample_source_record(1);
  GetParam().apply(record);
  EXPECT_FALSE(is_sound_source_record(record)) << GetParam().what;
}

// Several values lie one past a limit: a quotation line holds at most 50 characters and gets 51 in
// its byte 0, a phrase holds at most 38 and gets 39.
INSTANTIATE_TEST_SUITE_P(
    Fields, DamagedSourceRecord,
    ::testing::Values(
        Damage{"row count", [](SourceRecord& r) { r.row_count = 5; }},
        Damage{"column count", [](SourceRecord& r) { r.column_count = 39; }},
        Damage{"no columns", [](SourceRecord& r) { r.column_count = 0; }},
        Damage{"cell off the screen", [](SourceRecord& r) { r.cell(3, 6).screen_row = 26; }},
        Damage{"source row", [](SourceRecord& r) { r.cell(2, 1).source_row = 9; }},
        Damage{"phrase length", [](SourceRecord& r) { r.phrase_length = 39; }},
        Damage{"negative phrase length", [](SourceRecord& r) { r.phrase_length = -1; }},
        Damage{"quotation line", [](SourceRecord& r) { r.quotation_line_2.bytes()[0] = 51; }},
        Damage{"layout row", [](SourceRecord& r) { r.layout_rows[3].bytes()[0] = 39; }},
        Damage{"description", [](SourceRecord& r) { r.description.bytes()[0] = 255; }},
        Damage{"completion line", [](SourceRecord& r) { r.completion_line.bytes()[0] = 51; }},
        Damage{"phrase", [](SourceRecord& r) { r.phrase.bytes()[0] = 39; }}));

// A new source file is written beside its name and renamed into place: a creation that fails
// leaves no file without its header record behind.
TEST(SourceFileCreation, AFailedCreationLeavesNoFile) {
  testing::TemporaryDirectory directory;
  testing::CurrentDirectory current(directory.path());
  SourceFile source_file;
  WriteFault failure{0};
  // The file is given the address of the fault, so the fault must live until the pointer is taken
  // back with nullptr below.
  source_file.file().inject_write_fault(&failure);
  EXPECT_THROW(open_source_file(source_file, "fresh.ols"), platform::RunTimeError);
  source_file.file().inject_write_fault(nullptr);
  EXPECT_TRUE(std::filesystem::is_empty(directory.path()));
  open_source_file(source_file, "fresh.ols");
  // A new source file is one header record of zero bytes, which counts as no puzzles.
  EXPECT_EQ(testing::file_bytes("fresh.ols"), std::vector<std::uint8_t>(kSourceRecordSize, 0));
  EXPECT_EQ(source_file.puzzle_count(), 0);
  source_file.file().close();
  // Counts the directory entries: with fresh.ols alone there, no temporary file has stayed behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory.path()),
                          std::filesystem::directory_iterator()),
            1);
}

}  // namespace
}  // namespace olvarine::files
