// The printer: what the program asks of one (is it ready, print this document), and the printers
// a Linux machine offers in its place: a device or file, the first parallel port, and the system
// print spooler through its lp command.
#pragma once

#include <cerrno>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace olvarine::platform {

inline constexpr char kFirstParallelPort[] = "/dev/lp0";
// The environment variable that names the device or file to print to.
inline constexpr char kPrinterVariable[] = "OLVARINE_PRINTER";

// What became of a document. Only the spooler can refuse one or be found gone at printing time:
// the printer port and a device or file either print or fail with a run-time error.
struct PrintOutcome {
  enum class Kind { kPrinted, kNotReady, kRefused };
  Kind kind = Kind::kPrinted;
  // With kRefused: the spooler's first line of error output, empty when it wrote none.
  std::string reason;
};

class Printer {
 public:
  virtual ~Printer() = default;
  // The printer ready test.
  virtual bool ready() = 0;
  // Prints the bytes as they are, as one document; throws RunTimeError when they cannot all be
  // printed.
  virtual PrintOutcome print(std::string_view document) = 0;
};

// No printer at all: never ready, and printing is a run-time error.
class NoPrinter final : public Printer {
 public:
  bool ready() override { return false; }
  PrintOutcome print(std::string_view document) override;
};

// A printer device or a file, opened for raw output when printing is asked for (a Linux parallel
// port takes one opener at a time, so it is not held for the whole run) and closed after each
// document.
class PortPrinter final : public Printer {
 public:
  enum class Missing { kNotReady, kCreate };
  // A device or file that does not exist leaves the printer not ready, or with kCreate becomes
  // a new file. A regular file is appended to.
  explicit PortPrinter(std::string device_name, Missing missing = Missing::kNotReady);
  PortPrinter(const PortPrinter&) = delete;
  PortPrinter& operator=(const PortPrinter&) = delete;
  ~PortPrinter() override;

  const std::string& device_name() const { return device_name_; }

  // Opened for writing, and ready by its status where it answers one (a file, a pipe or a device
  // that is not a printer port answers none and is taken as ready).
  bool ready() override;
  PrintOutcome print(std::string_view document) override;

 private:
  bool open();
  void close();

  std::string device_name_;
  Missing missing_;
  int descriptor_ = -1;
  int open_error_ = ENODEV;  // why the last open failed
};

// The system print spooler's default destination, reached by running its lp command (found on
// PATH, run without a shell, fixed arguments, the document on its standard input).
class SpoolerPrinter final : public Printer {
 public:
  // Ready when `lpstat -d` names a system default destination.
  bool ready() override;
  // Runs `lp -s` with the document as spooler_text. An lp that cannot be found now is kNotReady;
  // one that ends with an error (the queue rejects jobs) is kRefused, with the first line it wrote
  // to its error output. An lp that ends well but stopped reading the document is a run-time
  // error.
  PrintOutcome print(std::string_view document) override;
};

// A document of code page 437 bytes as a spooler's text filter reads it: the same characters in
// UTF-8 (a driver queue takes bytes above 127 as Latin-1), and without the line end after a
// closing form feed, which would print an empty page of its own.
std::string spooler_text(std::string_view document);

// Several printers tried in order: ready when one of them is, and printing on the first one that
// was ready at the last ready test.
class FirstReadyPrinter final : public Printer {
 public:
  explicit FirstReadyPrinter(std::vector<std::unique_ptr<Printer>> printers);
  bool ready() override;
  PrintOutcome print(std::string_view document) override;

 private:
  std::vector<std::unique_ptr<Printer>> printers_;
  Printer* chosen_ = nullptr;
};

// The printer of this machine. With the printer variable set (its value given here, nullptr
// when unset): that device or file alone. Otherwise the first parallel port when it is ready,
// else the spooler's default destination.
std::unique_ptr<Printer> printer_of_this_system(const char* printer_variable);

// The PC's printer status byte (bit 7 not busy, 6 acknowledge, 5 out of paper, 4 selected, 3 I/O
// error, 0 time-out) for the raw status register of a Linux parallel port: the port inverts the
// acknowledge and error lines, and the low three bits are not status.
constexpr std::uint8_t pc_printer_status(int raw_status) {
  return static_cast<std::uint8_t>((raw_status & 0xF8) ^ 0x48);
}

// Ready: not busy, selected, paper present and no I/O error.
constexpr bool printer_status_ready(std::uint8_t status) { return (status & 0xB8) == 0x90; }

}  // namespace olvarine::platform
