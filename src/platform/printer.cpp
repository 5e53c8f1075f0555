#include "platform/printer.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/run_time_error.h"

namespace olvarine::platform {

Printer::Printer(std::string device_name) : device_name_(std::move(device_name)) {
  do {
    descriptor_ = ::open(device_name_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  } while (descriptor_ < 0 && errno == EINTR);
}

Printer::Printer(Printer&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)),
      device_name_(std::move(other.device_name_)) {}

Printer& Printer::operator=(Printer&& other) noexcept {
  if (this != &other) {
    if (descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = std::exchange(other.descriptor_, -1);
    device_name_ = std::move(other.device_name_);
  }
  return *this;
}

Printer::~Printer() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

std::uint8_t Printer::status() const {
  if (descriptor_ < 0) return kNoPrinterStatus;
  int raw_status = 0;
  if (::ioctl(descriptor_, LPGETSTATUS, &raw_status) != 0) return kNoPrinterStatus;
  return pc_printer_status(raw_status);
}

void Printer::write(std::string_view bytes) {
  if (descriptor_ < 0) throw RunTimeError(ENODEV, "write to", device_name_);
  while (!bytes.empty()) {
    ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) throw RunTimeError(written < 0 ? errno : EIO, "write to", device_name_);
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace olvarine::platform
