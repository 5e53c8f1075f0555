#include "platform/file_being_written.h"

#include <unistd.h>

#include <atomic>
#include <cstring>

namespace olvarine::platform {
namespace {

// Read by a signal handler: the name is complete whenever the flag is set, because the flag is
// cleared before the bytes change and set only after they are written.
char noted_name[4096];
std::atomic<bool> noted{false};

}  // namespace

void note_file_being_written(const std::string& name) {
  noted.store(false);
  if (name.empty() || name.size() >= sizeof noted_name) return;
  std::memcpy(noted_name, name.c_str(), name.size() + 1);
  noted.store(true);
}

void remove_file_being_written() {
  if (noted.exchange(false)) ::unlink(noted_name);
}

}  // namespace olvarine::platform
