// Build step: stamps the checksum of a freshly linked program file into its stamp area.
#include <cstdio>
#include <string>

#include "platform/self_check.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: olvarine_stamp PROGRAM-FILE\n", stderr);
    return 2;
  }
  std::string error = olvarine::platform::stamp_program_file(argv[1]);
  if (!error.empty()) {
    std::fprintf(stderr, "olvarine_stamp: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
