// The same puzzles typed into the editor and built from a quotation list give the same files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/build_mode.h"
#include "editor/editing_fixture.h"
#include "formats/quotation_list.h"
#include "layout/start_index_generator.h"

namespace olvarine::cli {
namespace {

using BuildEqualityTest = editor::EditingTest;

// Lower case, a quotation on two lines, a phrase with doubled spaces: what the editor changes as
// it stores the fields.
constexpr char kList[] =
    "author: Ann Author\n"
    "\n"
    "quotation: Keep your face always toward the sunshine and shadows will fall behind you.\n"
    "description: Sunshine and shade\n"
    "phrase: an american  poet walt whitman\n"
    "completion: say who wrote it.\n"
    "\n"
    "quotation: to be or not to be that is the question\n"
    "description: A Prince Ponders\n"
    "phrase: PRINCE  OF DENMARK\n"
    "completion: Name The Speaker.\n"
    "\n"
    "quotation: A rolling stone gathers no moss.\n"
    "description: Moving on\n"
    "phrase: an old proverb\n"
    "completion: say what it is.\n";

std::string lower_cased(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

void expect_same_fields(const files::SourceRecord& typed, const files::SourceRecord& built) {
  EXPECT_EQ(typed.quotation_line_1, built.quotation_line_1);
  EXPECT_EQ(typed.quotation_line_2, built.quotation_line_2);
  EXPECT_EQ(typed.layout_rows, built.layout_rows);
  EXPECT_EQ(typed.column_count, built.column_count);
  EXPECT_EQ(typed.row_count, built.row_count);
  EXPECT_EQ(typed.description, built.description);
  EXPECT_EQ(typed.board, built.board);
  EXPECT_EQ(typed.completion_line, built.completion_line);
  EXPECT_EQ(typed.phrase_length, built.phrase_length);
  EXPECT_EQ(typed.phrase_cells, built.phrase_cells);
  EXPECT_EQ(typed.phrase, built.phrase);
  EXPECT_EQ(typed.deleted_mark, built.deleted_mark);
  EXPECT_EQ(files::encode_source_record(typed), files::encode_source_record(built));
}

TEST_F(BuildEqualityTest, TheEditorAndBuildWriteTheSameRecords) {
  formats::ListReading reading = formats::read_quotation_list(kList);
  ASSERT_TRUE(reading.errors.empty());
  ASSERT_EQ(reading.list.puzzles.size(), 3u);

  // The author types each puzzle: the quotation's lines as the list splits them.
  script.type("typed").enter().type(reading.list.author).f10();
  for (const formats::ListedPuzzle& puzzle : reading.list.puzzles) {
    const layout::PuzzleTexts& texts = puzzle.texts;
    script.type("A");
    script.type(lower_cased(texts.quotation_line_1)).enter();
    script.type(lower_cased(texts.quotation_line_2)).f10();
    script.type(texts.description).f10().type(" ");
    script.type(lower_cased(texts.phrase)).enter();
    script.type(texts.completion_line).f10().type("S");
  }
  script.type("Q");
  ASSERT_TRUE(run());

  // Both draw their start indices from a generator in the same fixed state.
  layout::StartIndexGenerator generator;
  write_puzzle_files(reading.list, "built.ols", generator);
  EXPECT_EQ(generator, program.start_index_generator);

  std::vector<files::SourceRecord> typed = read_source_file("typed.ols");
  std::vector<files::SourceRecord> built = read_source_file("built.ols");
  ASSERT_EQ(typed.size(), 4u);
  ASSERT_EQ(built.size(), typed.size());
  for (std::size_t n = 0; n < typed.size(); ++n) {
    SCOPED_TRACE("record " + std::to_string(n));
    expect_same_fields(typed[n], built[n]);
  }
  EXPECT_EQ(typed[1].quotation_line_2.str(), "SHADOWS WILL FALL BEHIND YOU.");
  EXPECT_EQ(typed[2].phrase.str(), "PRINCEOFDENMARK");
  EXPECT_EQ(testing::file_bytes("typed.OLP"), testing::file_bytes("built.OLP"));
}

}  // namespace
}  // namespace olvarine::cli
