// The file-level operations of puzzle file editing: opening or creating a source file with its
// lock, and the save sequence that ends editing: purging the puzzles marked for deletion and
// rebuilding the play file. A failing file operation throws platform::RunTimeError; none of them
// can lose a puzzle: a file that is replaced is written in full beside it first and then renamed
// into place.
#pragma once

#include <string>

#include "files/source_file.h"

namespace olvarine::files {

inline constexpr const char* kSourceFileExtension = ".ols";
inline constexpr const char* kTemporaryFileExtension = ".TMP";

// What the editor tells the save sequence: changed means the play file must be written anew,
// purge pending that marked puzzles must be removed. Editing starts with both set.
struct EditingEndFlags {
  bool changed = true;
  bool purge_pending = true;
};

enum class OpenResult { kOpened, kBeingEdited };

// Opens the source file (found without regard to case; a link is followed to its target) at record
// 0 and locks it for the editor; a missing one is first created holding one header record of zero
// bytes, written beside it, locked and renamed into place. A file that another editor holds is not
// touched: kBeingEdited. Where the file system keeps no locks, the file is opened all the same.
// A link that may not be followed (see resolve_links), for the source file or for its play file,
// throws platform::RunTimeError naming it before anything is written.
OpenResult open_source_file(SourceFile& source_file, const std::string& name);

// Copies the header and every unmarked puzzle, in order, to base + ".TMP", which then replaces the
// source file by a rename; the source file is open at record 0 afterwards. When no puzzle is left,
// the source file and its play file are deleted and the source file is left closed. Both names are
// resolved first: a link of the pair that may not be followed stops it before it writes.
void purge_marked_puzzles(SourceFile& source_file, const std::string& name);

// Writes the play file base + ".OLP" anew, one play record made from each source record, and puts
// it in place of the old one. Does nothing when the source file no longer exists. The source file
// stays open.
void regenerate_play_file(SourceFile& source_file, const std::string& name);

// Run once when editing ends: purge when one is pending (which sets changed), rebuild the play file
// when changed and the source file still exists, and close the source file, letting go of its
// lock. Throws FileChangedElsewhere, changing nothing, when the name no longer stands for the file
// the editor holds. Every name of the pair derives from the source name with its link resolved, and
// the files that replace a source or play file get its mode.
void save_sequence(SourceFile& source_file, const std::string& name, EditingEndFlags& flags);

}  // namespace olvarine::files
