// The printer on the first parallel port: opened once at start-up for raw output, asked for its
// status, written to. A failed write is a run-time error.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace olvarine::platform {

inline constexpr char kFirstParallelPort[] = "/dev/lp0";

// The status a printer that cannot be reached reports: time-out and I/O error, never ready.
inline constexpr std::uint8_t kNoPrinterStatus = 0x09;

class Printer {
 public:
  // No printer: the status says so, and writing fails.
  Printer() = default;
  // Opens the device for raw output. A device that does not exist or cannot be opened leaves the
  // printer absent, as a port with nothing attached.
  explicit Printer(std::string device_name);
  // The printer of the first parallel port.
  static Printer open_first_port() { return Printer(kFirstParallelPort); }

  Printer(Printer&& other) noexcept;
  Printer& operator=(Printer&& other) noexcept;
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;
  ~Printer();

  bool is_open() const { return descriptor_ >= 0; }
  const std::string& device_name() const { return device_name_; }

  // The PC's printer status byte: bit 7 not busy, 6 acknowledge, 5 out of paper, 4 selected,
  // 3 I/O error, 0 time-out. kNoPrinterStatus when the port cannot be asked.
  std::uint8_t status() const;

  // Writes the bytes as they are; throws RunTimeError when they cannot all be written.
  void write(std::string_view bytes);

 private:
  int descriptor_ = -1;
  std::string device_name_ = kFirstParallelPort;
};

// The PC status byte for the raw status register of a Linux parallel port: the port inverts the
// acknowledge and error lines, and the low three bits are not status.
constexpr std::uint8_t pc_printer_status(int raw_status) {
  return static_cast<std::uint8_t>((raw_status & 0xF8) ^ 0x48);
}

}  // namespace olvarine::platform
