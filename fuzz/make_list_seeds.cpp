// Writes the seed inputs of quotation_list_fuzz into a directory: quotation lists, well formed and
// not, and a play record built from one of them.
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "files/play_record.h"
#include "files/record_conversion.h"
#include "formats/quotation_list.h"
#include "layout/entry_steps.h"
#include "layout/start_index_generator.h"

namespace {

// The order matters: main builds the play record from the first list, so that one has to hold a
// puzzle that can be built. The second leaves out descriptions, completions and one phrase, and
// the third has no author. The last mixes a two-byte character, a key the others do not use, an
// author line after a quotation and a phrase of 40 letters.
const std::vector<std::string> kLists = {
    "author: Brindlewick Classics\n\nquotation: Well done is better than well said.\n"
    "description: Deeds and words\nphrase: BENJAMIN FRANKLIN\ncompletion: tell who said it.\n",
    "# two puzzles\nauthor: Ann\n\nquotation: It was the best of times it was the worst of "
    "times.\nphrase: dickens began a tale\n\nquotation: To be or not to be that is the "
    "question\ndescription: Hamlet\n",
    "quotation: Keep your face always toward the sunshine and shadows will fall behind you.\n"
    "phrase: an american poet walt whitman\n",
    "quotation: caf\xC3\xA9\nclue: x\n\nauthor: late\nphrase: " + std::string(40, 'P') + "\n",
};

}  // namespace

int main(int argc, char** argv) {
  using namespace olvarine;
  if (argc != 2) {
    std::cerr << "usage: make_list_seeds DIRECTORY\n";
    return 2;
  }
  const std::string directory = argv[1];
  for (std::size_t n = 0; n < kLists.size(); ++n) {
    std::ofstream(directory + "/list-" + std::to_string(n), std::ios::binary) << kLists[n];
  }
  formats::ListReading reading = formats::read_quotation_list(kLists[0]);
  layout::StartIndexGenerator generator;
  // at(0) throws if the reader found no puzzle, so the program stops here instead of writing a
  // record made from nothing.
  const files::SourceRecord record =
      layout::make_puzzle(reading.list.puzzles.at(0).texts, generator).draft;
  files::PlayRecordBytes bytes = files::encode_play_record(files::play_record_of(record));
  // Only the one encoded record is written, with no header record before it, unlike a whole play
  // file.
  std::ofstream(directory + "/play-record", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  return 0;
}
