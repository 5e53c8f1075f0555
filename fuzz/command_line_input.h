// How an input of command_line_fuzz is laid out, shared with the program that writes its seeds:
// three bytes that choose the kind of file and the arguments of each mode, then the file's bytes.
#pragma once

#include <cstddef>
#include <cstdint>

namespace olvarine::fuzzing::command_line {

inline constexpr std::size_t kChoiceBytes = 3;

// Byte 0, by its remainder: the file, and the name the command line gives it.
enum class FileKind : std::uint8_t {
  kList,             // list.txt
  kSource,           // F.ols
  kPlay,             // F.OLP
  kPlayInLowerCase,  // stored as f.olp, named F.OLP
  kIpuz,             // F.ipuz, a crossword file read as a list of one puzzle
  kJpz,              // F.jpz, the same
};
inline constexpr int kFileKinds = 6;

// Byte 1, bits 0-1: the arguments of --check.
enum class CheckArguments : std::uint8_t {
  kFileThenWords,    // FILE --words LIST
  kWordsThenFile,    // --words LIST FILE
  kMissingWordList,  // FILE --words a list that is not there
  kTwoFiles,         // FILE FILE: a usage error
};

// Byte 1, bits 2-3: the NAME of --build.
enum class BuildName : std::uint8_t {
  kNew,            // out
  kTaken,          // out, with OUT.OLS there already
  kMissingFolder,  // nowhere/out
  kInFolder,       // sub/out, sub being there
};

// Byte 1, bits 4-6: the options of --sheet.
enum class SheetOptions : std::uint8_t {
  kText,
  kTextSolution,        // --solution
  kPdf,                 // --pdf out.pdf
  kPdfLetterSolution,   // --paper letter --solution --pdf out.pdf
  kUnknownPaper,        // --paper b5
  kPdfWithoutName,      // --pdf
  kPdfInMissingFolder,  // --pdf nowhere/out.pdf
  kUnknownOption,       // --colour
};

inline constexpr std::uint8_t options_byte(CheckArguments check, BuildName build,
                                           SheetOptions sheet) {
  return static_cast<std::uint8_t>(static_cast<int>(check) | static_cast<int>(build) << 2 |
                                   static_cast<int>(sheet) << 4);
}

// Byte 2: the puzzle the sheet asks for: 0 "all", 1..200 that number, an odd number above
// "0", an even one "first".
inline constexpr std::uint8_t kAllPuzzles = 0;

}  // namespace olvarine::fuzzing::command_line
