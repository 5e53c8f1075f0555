// The rebuild of a play file from its source file, as the editor does it when the author leaves a
// file, in a process of its own so that the rebuild benchmark can time it whole.
// Usage: olvarine_bench_rebuild_play_file FOLDER SOURCE-FILE-NAME
#include <unistd.h>

#include <cstdio>
#include <exception>

#include "files/opening_and_saving.h"

int main(int argc, char** argv) {
  if (argc != 3 || chdir(argv[1]) != 0) {
    std::fputs("usage: olvarine_bench_rebuild_play_file FOLDER SOURCE-FILE-NAME\n", stderr);
    return 2;
  }
  try {
    olvarine::files::SourceFile source_file;
    olvarine::files::EditingEndFlags flags;
    flags.changed = true;
    flags.purge_pending = false;
    olvarine::files::open_source_file(source_file, argv[2]);
    olvarine::files::save_sequence(source_file, argv[2], flags);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "rebuild: %s\n", error.what());
    return 1;
  }
  return 0;
}
