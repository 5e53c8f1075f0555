// Puzzle files for the sheet tests, written with the record codecs, and a run of the mode that
// keeps what it prints.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/sheet_mode.h"
#include "files/play_record.h"
#include "files/puzzle_fixtures.h"
#include "files/record_conversion.h"
#include "files/source_record.h"
#include "play/play_board_fixture.h"
#include "support/built_files.h"

namespace olvarine::sheets::testing {

// "A CAT / IS ON / A MAT" at its start position; the letters left over spell YES.
inline files::PlayRecord cats_at_rest() {
  return play::testing::make_board({"A CAT", "IS ON", "A MAT"}, {"IYMOT", "ASSAN", "AECAT"},
                                   "Cats at rest", "answer the question.");
}

// Thirty columns of four rows, the widest board fitting makes; each column's letters stacked in
// reverse, a Z for each gap.
inline files::PlayRecord wide_four_rows() {
  std::vector<std::string> rows = {
      "THE QUICK BROWN FOX JUMPS OVER", "THE LAZY DOG AND RUNS OFF INTO",
      "THE DARK WOODS FAR AWAY FROM U", "S ALL AT THE END OF THE DAY OK"};
  std::vector<std::string> letters(rows.rbegin(), rows.rend());
  for (std::string& row : letters) std::replace(row.begin(), row.end(), ' ', 'Z');
  return play::testing::make_board(rows, letters, "A long one", "come at the end.");
}

// Four rows of eighteen columns: the widest board whose cells are as large as a sheet draws them.
inline files::PlayRecord tall_four_rows() {
  std::vector<std::string> rows = {"TO BE OR NOT TO BE", "THAT IS A QUESTION", "WHETHER TIS NOBLER",
                                   "IN THE MIND TO SEE"};
  std::vector<std::string> letters(rows.rbegin(), rows.rend());
  for (std::string& row : letters) std::replace(row.begin(), row.end(), ' ', 'Z');
  return play::testing::make_board(rows, letters, "A tall one", "come at the end.");
}

// The record under another description, to tell copies apart.
inline files::PlayRecord described(files::PlayRecord record, const std::string& description) {
  record.description = description;
  return record;
}

inline void write_play_file(const std::string& name, const std::vector<files::PlayRecord>& puzzles,
                            const std::string& author = "Ann Example") {
  files::PlayRecord header;
  header.description = author;
  std::vector<files::PlayRecord> records = {header};
  records.insert(records.end(), puzzles.begin(), puzzles.end());
  olvarine::testing::write_file_bytes(name, olvarine::testing::play_file_bytes(records));
}

// A source record whose board is the play record's, as the editor would have saved it.
inline files::SourceRecord source_of(const files::PlayRecord& play) {
  files::SourceRecord source;
  source.column_count = play.column_count;
  source.row_count = play.row_count;
  source.description = play.description.str();
  source.completion_line = play.completion_line.str();
  source.board = play.board;
  return source;
}

struct ModeRun {
  int exit_code = 0;
  std::string out;
  std::string errors;
};

// What is written to a file of the C library, kept in memory.
class WrittenText {
 public:
  WrittenText() : file_(open_memstream(&text_, &size_)) {}
  ~WrittenText() {
    std::fclose(file_);
    std::free(text_);
  }
  WrittenText(const WrittenText&) = delete;
  WrittenText& operator=(const WrittenText&) = delete;
  std::FILE* file() const { return file_; }
  std::string text() {
    std::fflush(file_);
    return std::string(text_, size_);
  }

 private:
  char* text_ = nullptr;
  std::size_t size_ = 0;
  std::FILE* file_;
};

inline ModeRun run_sheet(const std::vector<std::string>& arguments) {
  WrittenText out, errors;
  ModeRun run;
  run.exit_code = cli::run_sheet_mode(arguments, out.file(), errors.file(),
                                      olvarine::testing::built_file("olvarine-pdf.so"));
  run.out = out.text();
  run.errors = errors.text();
  return run;
}

}  // namespace olvarine::sheets::testing
