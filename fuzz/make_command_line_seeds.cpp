// Writes the seed inputs of command_line_fuzz into a directory: quotation lists that build and
// lists with errors, each with every NAME of --build; a source file and a play file made from a
// list as --build makes them, and a play file with a damaged puzzle, each with every option of
// --sheet; the check's other arguments among them.
#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "command_line_input.h"
#include "files/play_record.h"
#include "files/puzzle_limits.h"
#include "files/record_conversion.h"
#include "files/source_record.h"
#include "formats/crossword_files.h"
#include "formats/crossword_grid.h"
#include "formats/quotation_list.h"
#include "layout/entry_steps.h"
#include "layout/start_index_generator.h"

namespace {

using namespace olvarine;
using namespace olvarine::fuzzing::command_line;

const char kGoodList[] =
    "# two puzzles\n"
    "author: Brindlewick Classics\n\n"
    "quotation: Well done is better than well said.\n"
    "description: Deeds and words\nphrase: BENJAMIN FRANKLIN\ncompletion: tell who said it.\n\n"
    "quotation: It was the best of times it was the worst of times.\n"
    "description: A famous beginning\nphrase: DICKENS BEGAN A TALE\n"
    "completion: say who wrote these lines first.\n";

const std::vector<std::string> kOtherLists = {
    // No author, a phrase of the wrong length, no completion line.
    "quotation: To be or not to be that is the question\ndescription: Hamlet\nphrase: SHAKES\n",
    // Errors of form: an unknown key, a character no field takes, a second quotation.
    "author: Ann\n\nquote: A cat on a mat\n\nquotation: caf\xC3\xA9 au lait for all\n"
    "quotation: again\n\nquotation: A cat is on a mat\ndescription: " +
        std::string(60, 'd') + "\n",
    // Quotations that do not fit, each for another reason: too short, too wide, not to be split
    // evenly, too many gaps.
    "author: Ann\n\nquotation: A\ndescription: Short\nphrase: X\ncompletion: say it.\n\n"
    "quotation: Supercalifragilisticexpialidociousness is a long word\n\n"
    "quotation: A b c d e f g h i j k l m n o p q r s t u v w x y z a b c d e f g h i j k l m n o "
    "p\n\n"
    "quotation: A bb c dd e ff g hh i jj k ll m nn o pp q rr s tt u vv w xx y zz a bb c dd e ff "
    "g hh\n",
};

const CheckArguments kCheckArguments[] = {
    CheckArguments::kFileThenWords, CheckArguments::kWordsThenFile,
    CheckArguments::kMissingWordList, CheckArguments::kTwoFiles};
const BuildName kBuildNames[] = {BuildName::kNew, BuildName::kTaken, BuildName::kMissingFolder,
                                 BuildName::kInFolder};
const SheetOptions kSheetOptions[] = {SheetOptions::kText,
                                      SheetOptions::kTextSolution,
                                      SheetOptions::kPdf,
                                      SheetOptions::kPdfLetterSolution,
                                      SheetOptions::kUnknownPaper,
                                      SheetOptions::kPdfWithoutName,
                                      SheetOptions::kPdfInMissingFolder,
                                      SheetOptions::kUnknownOption};

int seeds = 0;

void write_seed(const std::string& directory, FileKind kind, std::uint8_t options,
                std::uint8_t puzzle, const std::string& file) {
  std::ofstream out(directory + "/seed-" + std::to_string(++seeds), std::ios::binary);
  out << static_cast<char>(kind) << static_cast<char>(options) << static_cast<char>(puzzle) << file;
}

template <typename Record>
void append(std::string& bytes, const Record& record, auto encode) {
  auto encoded = encode(record);
  bytes.append(encoded.begin(), encoded.end());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_command_line_seeds DIRECTORY\n";
    return 2;
  }
  const std::string directory = argv[1];
  for (int n = 0; n < 4; ++n) {
    write_seed(directory, FileKind::kList,
               options_byte(kCheckArguments[n], kBuildNames[n], SheetOptions::kText), 1, kGoodList);
  }
  for (const std::string& list : kOtherLists) {
    write_seed(directory, FileKind::kList,
               options_byte(CheckArguments::kFileThenWords, BuildName::kNew, SheetOptions::kText),
               1, list);
  }

  // More puzzles than a file holds.
  std::string crowded = "author: Ann\n";
  for (int n = 0; n <= files::kMaxPuzzles; ++n) crowded += "\nquotation: A cat is on the mat\n";
  write_seed(directory, FileKind::kList,
             options_byte(CheckArguments::kFileThenWords, BuildName::kNew, SheetOptions::kText), 1,
             crowded);

  // The files --build makes of the good list: the header with the author, then the puzzles.
  formats::ListReading reading = formats::read_quotation_list(kGoodList);
  layout::StartIndexGenerator generator;
  std::string source_file;
  std::string play_file;
  files::SourceRecord header;
  header.description = reading.list.author;
  append(source_file, header, files::encode_source_record);
  // Each puzzle's record is written over the one before, as the seeds have always been made.
  files::PlayRecord play = files::play_record_of(header);
  append(play_file, play, files::encode_play_record);
  files::PlayRecord damaged;
  for (const formats::ListedPuzzle& listed : reading.list.puzzles) {
    const files::SourceRecord record = layout::make_puzzle(listed.texts, generator).draft;
    append(source_file, record, files::encode_source_record);
    play = files::play_record_over(record, play);
    append(play_file, play, files::encode_play_record);
    damaged = play;
    // Each puzzle also as the crossword files --export writes, which --check and --build read.
    const formats::CrosswordGrid grid = formats::crossword_of(play, reading.list.author);
    const std::uint8_t crossword_options =
        options_byte(CheckArguments::kFileThenWords, BuildName::kNew, SheetOptions::kText);
    write_seed(directory, FileKind::kIpuz, crossword_options, 1, formats::ipuz_text(grid));
    write_seed(directory, FileKind::kJpz, crossword_options, 1, formats::jpz_text(grid));
  }
  damaged.cell(2, 1).source_row = 9;
  std::string damaged_file = play_file;
  append(damaged_file, damaged, files::encode_play_record);

  const std::uint8_t choices[] = {kAllPuzzles, 1, 2, 7};
  for (int n = 0; n < 8; ++n) {
    const std::uint8_t options =
        options_byte(kCheckArguments[n % 4], BuildName::kNew, kSheetOptions[n]);
    write_seed(directory, FileKind::kSource, options, choices[n % 4], source_file);
    write_seed(directory, n % 2 == 0 ? FileKind::kPlay : FileKind::kPlayInLowerCase, options,
               choices[(n + 1) % 4], play_file);
  }
  write_seed(directory, FileKind::kPlay,
             options_byte(CheckArguments::kFileThenWords, BuildName::kNew, SheetOptions::kText),
             kAllPuzzles, damaged_file);
  write_seed(directory, FileKind::kPlay,
             options_byte(CheckArguments::kFileThenWords, BuildName::kNew, SheetOptions::kText), 1,
             play_file.substr(0, play_file.size() - 100));
  return 0;
}
