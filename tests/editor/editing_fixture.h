// What the tests of puzzle file editing share: a temporary current directory, the program on a
// scripted console, source files written with the codecs, and the keys of the editor's screens.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "editor/puzzle_file_editing.h"
#include "files/play_record.h"
#include "files/puzzle_fixtures.h"
#include "files/record_conversion.h"
#include "files/source_record.h"
#include "layout/quotation_fitting.h"
#include "platform/scripted_console.h"
#include "program/program.h"
#include "support/inputs.h"
#include "support/screen_text.h"

namespace olvarine::editor {

class EditingTest : public ::testing::Test {
 public:
  // The header with the author's name and puzzles 1..count made by the fixture.
  static std::vector<files::SourceRecord> sample_records(int count) {
    std::vector<files::SourceRecord> records = {testing::source_header("Ada Lovelace")};
    for (int n = 1; n <= count; ++n) records.push_back(testing::sample_source_record(n));
    return records;
  }
  static void write_source_file(const std::string& name,
                                const std::vector<files::SourceRecord>& records) {
    testing::write_file_bytes(name, testing::source_file_bytes(records));
  }
  static std::vector<files::SourceRecord> read_source_file(const std::string& name) {
    std::vector<files::SourceRecord> records;
    for (const auto& bytes :
         testing::split_records<files::kSourceRecordSize>(testing::file_bytes(name))) {
      records.push_back(files::decode_source_record(
          std::span<const std::uint8_t, files::kSourceRecordSize>(bytes.data(), bytes.size())));
    }
    return records;
  }
  // The play file the save sequence must write for these source records.
  static std::vector<std::uint8_t> play_file_for(const std::vector<files::SourceRecord>& records) {
    std::vector<files::PlayRecord> play_records;
    for (const files::SourceRecord& source : records) {
      play_records.push_back(files::play_record_of(source));
    }
    return testing::play_file_bytes(play_records);
  }
  static bool exists(const std::string& name) { return std::filesystem::exists(name); }
  std::vector<std::string> directory_names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory.path())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  // --- the steps through the editor's screens, as scripts to append to `script`
  // The file name typed, and the author's name as it stands accepted.
  static testing::Script open_file(std::string_view name) {
    return testing::Script().type(name).enter().f10();
  }
  // From the file menu: View, the puzzle by its place in the list, then the puzzle menu keys.
  static testing::Script view(int puzzle, std::string_view menu_keys) {
    return testing::Script().type("V").down(puzzle - 1).enter().type(menu_keys);
  }

  // The letters a phrase needs for this quotation: one for each word gap of its layout.
  static int phrase_letters_for(std::string_view quotation) {
    files::SourceRecord record;
    record.quotation_line_1 = quotation;
    EXPECT_FALSE(layout::fit_quotation(record).failed) << quotation;
    return layout::count_space_cells(record);
  }
  // The puzzle entry steps by keys: the quotation typed on line 1 (nothing typed keeps the stored
  // lines) and accepted with F10, the description likewise, a key past the layout, a phrase of
  // exactly the letters the gaps need, the completion line, and the check screen's menu key.
  static testing::Script entry(std::string_view quotation, std::string_view stored_quotation,
                               std::string_view description, std::string_view completion,
                               char check_screen_key) {
    const int letters = phrase_letters_for(quotation.empty() ? stored_quotation : quotation);
    return testing::Script()
        .type(quotation)
        .f10()
        .type(description)
        .f10()
        .type(" ")
        .type(std::string(static_cast<std::size_t>(letters), 'E'))
        .enter()
        .type(completion)
        .f10()
        .type(std::string(1, check_screen_key));
  }

  // Runs Create on the script, which is then used up; false when it ran out first.
  bool run() {
    script.play(console);
    script = testing::Script();
    try {
      edit_puzzle_file(program);
      return true;
    } catch (const platform::ScriptExhausted&) {
      return false;
    }
  }

  const platform::ScreenCells& screen_at_input(std::size_t index) const {
    return console.screens_at_input().at(index);
  }
  const platform::ScreenCells& screen_at_last_input() const {
    return console.screens_at_input().back();
  }
  static std::string row_of(const platform::ScreenCells& cells, int y) {
    std::string text;
    for (int x = 1; x <= 80; ++x) {
      text += static_cast<char>(cells[(y - 1) * 80 + (x - 1)].character);
    }
    return text;
  }
  static std::uint8_t attribute_of(const platform::ScreenCells& cells, int x, int y) {
    return cells[(y - 1) * 80 + (x - 1)].attribute;
  }

  testing::Script script;  // what the author does in the next run
  testing::TemporaryDirectory directory;
  testing::CurrentDirectory current{directory.path()};
  platform::ScriptedConsole console;
  program::Program program{console, {}};
};

}  // namespace olvarine::editor
