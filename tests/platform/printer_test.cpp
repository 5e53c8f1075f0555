#include "platform/printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/run_time_error.h"
#include "support/screen_text.h"

namespace olvarine::platform {
namespace {

std::string file_content(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream content;
  content << file.rdbuf();
  return content.str();
}

void write_file(const std::string& path, const std::string& content, bool executable = false) {
  std::ofstream(path, std::ios::binary) << content;
  if (executable) ::chmod(path.c_str(), 0755);
}

// The error number of the run-time error that `print` throws, or nothing when it throws none.
template <typename Print>
std::optional<int> run_time_error_of(Print print) {
  try {
    print();
  } catch (const RunTimeError& error) {
    return error.error_number();
  }
  return std::nullopt;
}

// Sets an environment variable for the object's lifetime.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedVariable() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(Printer, RawPortStatusBecomesThePcStatusByte) {
  // Linux reports not-busy, acknowledge, paper-out, selected and no-error lines as they stand.
  EXPECT_EQ(pc_printer_status(0xD8), 0x90);  // ready: not busy, selected, no error
  EXPECT_TRUE(printer_status_ready(pc_printer_status(0xD8)));
  EXPECT_TRUE(printer_status_ready(pc_printer_status(0x98)));   // acknowledging
  EXPECT_FALSE(printer_status_ready(pc_printer_status(0x58)));  // busy
  EXPECT_FALSE(printer_status_ready(pc_printer_status(0xF8)));  // out of paper
  EXPECT_FALSE(printer_status_ready(pc_printer_status(0xC8)));  // not selected
  EXPECT_FALSE(printer_status_ready(pc_printer_status(0xD0)));  // I/O error
  EXPECT_EQ(pc_printer_status(0xDF), 0x90);                     // the low bits are not status
}

TEST(Printer, AMissingDeviceIsNotReadyAndPrintingOnItIsARunTimeError) {
  testing::TemporaryDirectory directory;
  PortPrinter port(directory.path() + "/no-such-port");
  EXPECT_FALSE(port.ready());
  EXPECT_EQ(run_time_error_of([&] { port.print("x"); }), ENOENT);
  EXPECT_FALSE(std::ifstream(directory.path() + "/no-such-port").good());
  NoPrinter none;
  EXPECT_FALSE(none.ready());
  EXPECT_EQ(run_time_error_of([&] { none.print("x"); }), ENODEV);
}

TEST(Printer, PrintingToAFileAppendsEachDocumentAsItIs) {
  testing::TemporaryDirectory directory;
  std::string kept = directory.path() + "/kept.prn";
  write_file(kept, "before\n");
  std::string fresh = directory.path() + "/fresh.prn";
  std::unique_ptr<Printer> to_kept = printer_of_this_system(kept.c_str());
  PortPrinter to_fresh(fresh, PortPrinter::Missing::kCreate);
  EXPECT_FALSE(std::ifstream(fresh).good());  // nothing is made before printing is asked for
  ASSERT_TRUE(to_kept->ready());
  ASSERT_TRUE(to_fresh.ready());
  to_kept->print(std::string("line one\r\n\x0C\x00\xFF", 13));
  to_kept->print("again");
  to_fresh.print("new");
  EXPECT_EQ(file_content(kept), std::string("before\nline one\r\n\x0C\x00\xFF", 20) + "again");
  EXPECT_EQ(file_content(fresh), "new");
}

TEST(Printer, AWriteThatFailsIsARunTimeErrorWithItsReason) {
  PortPrinter full("/dev/full");
  if (!full.ready()) GTEST_SKIP() << "no /dev/full here";  // a device without printer status
  EXPECT_EQ(run_time_error_of([&] { full.print("form"); }), ENOSPC);
}

TEST(Printer, APipeNobodyReadsIsNotReadyAndOneWhoseReaderGoesIsARunTimeError) {
  testing::TemporaryDirectory directory;
  std::string pipe = directory.path() + "/pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  PortPrinter printer(pipe);
  EXPECT_FALSE(printer.ready());  // and does not wait for a reader
  int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_TRUE(printer.ready());
  ::close(reader);
  // The program goes on to report the error instead of being ended by the pipe's signal.
  EXPECT_EQ(run_time_error_of([&] { printer.print(std::string(100000, 'x')); }), EPIPE);
}

// A spooler of shell scripts, alone on PATH: lpstat answers as `lpstat_answer` in the C locale, and
// lp keeps its arguments and what it reads, then ends with `lp_exit`.
class SpoolerTest : public ::testing::Test {
 protected:
  void make_spooler(const std::string& lpstat_answer, int lp_exit = 0) {
    write_file(bin + "/lpstat",
               "#!/bin/sh\n"
               "[ \"$LC_ALL\" = C ] || { echo 'Standardziel: anderswo'; exit 0; }\n"
               "[ \"$1\" = -d ] || exit 1\n"
               "echo '" +
                   lpstat_answer + "'\n",
               true);
    write_file(bin + "/lp",
               "#!/bin/sh\n"
               "echo \"$@\" > '" +
                   directory.path() +
                   "/arguments'\n"
                   "/bin/cat > '" +
                   directory.path() +
                   "/job'\n"
                   "echo 'request id is desk-1 (1 file(s))'\n"
                   "exit " +
                   std::to_string(lp_exit) + "\n",
               true);
  }

  testing::TemporaryDirectory directory;
  std::string bin = [this] {
    std::string folder = directory.path() + "/bin";
    ::mkdir(folder.c_str(), 0755);
    return folder;
  }();
  ScopedVariable path{"PATH", bin};  // no spooler of this machine is found
  ScopedVariable language{"LC_ALL", "de_DE.UTF-8"};
};

TEST_F(SpoolerTest, ReadyOnlyWithADefaultDestination) {
  SpoolerPrinter spooler;
  EXPECT_FALSE(spooler.ready()) << "no lpstat on PATH";
  make_spooler("system default destination: desk");
  EXPECT_TRUE(spooler.ready());
  make_spooler("no system default destination");
  EXPECT_FALSE(spooler.ready());
  make_spooler("system default destination: ");
  EXPECT_FALSE(spooler.ready());
}

TEST_F(SpoolerTest, LpGetsTheDocumentOnItsStandardInputWithFixedArguments) {
  make_spooler("system default destination: desk");
  std::string document = std::string("Name: ;$(touch x) `x`\r\n\xA9\xAA\x0C\r\n");
  SpoolerPrinter spooler;
  ASSERT_TRUE(spooler.ready());
  spooler.print(document);
  // As UTF-8 text (the stamp box's corners), without the line end after the form feed.
  EXPECT_EQ(file_content(directory.path() + "/job"), "Name: ;$(touch x) `x`\r\n\u2310\u00AC\x0C");
  EXPECT_EQ(file_content(directory.path() + "/arguments"), "-s\n");
}

TEST(SpoolerText, CodePage437BecomesUtf8AndOnlyTheLineEndAfterAClosingFormFeedGoes) {
  const std::pair<std::string, std::string> cases[] = {
      {"ab\r\n\x0C\r\n", "ab\r\n\x0C"},
      {"\x0C\r\nmore\r\n", "\x0C\r\nmore\r\n"},  // a form feed inside the document stays
      {"line\r\n", "line\r\n"},
      {"\xC9\xCD\xBB \x81\xE1\xFE", "\u2554\u2550\u2557 \u00FC\u00DF\u25A0"},
      {"", ""},
  };
  for (const auto& [document, text] : cases) {
    EXPECT_EQ(spooler_text(document), text) << document;
  }
}

TEST_F(SpoolerTest, ARefusedJobGivesTheSpoolersFirstErrorLine) {
  make_spooler("system default destination: desk", 1);
  SpoolerPrinter spooler;
  PrintOutcome outcome = spooler.print("form");
  EXPECT_EQ(outcome.kind, PrintOutcome::Kind::kRefused);
  EXPECT_EQ(outcome.reason, "");  // it wrote nothing to its error output
  write_file(
      bin + "/lp",
      "#!/bin/sh\nprintf 'lp: Destination \"desk\" is not accepting jobs.\\r\\nmore\\n' >&2\n"
      "exit 1\n",
      true);
  outcome = spooler.print(std::string(200000, 'x'));  // refused before it was read
  EXPECT_EQ(outcome.kind, PrintOutcome::Kind::kRefused);
  EXPECT_EQ(outcome.reason, "lp: Destination \"desk\" is not accepting jobs.");
}

TEST_F(SpoolerTest, AnLpGoneSinceTheReadyTestIsNotReady) {
  make_spooler("system default destination: desk");
  SpoolerPrinter spooler;
  ASSERT_TRUE(spooler.ready());
  ::unlink((bin + "/lp").c_str());
  EXPECT_EQ(spooler.print("form").kind, PrintOutcome::Kind::kNotReady);
}

TEST_F(SpoolerTest, AnLpThatStopsReadingButEndsWellIsARunTimeError) {
  make_spooler("system default destination: desk");
  write_file(bin + "/lp", "#!/bin/sh\nexit 0\n", true);  // ends without reading
  SpoolerPrinter spooler;
  std::optional<int> error = run_time_error_of([&] { spooler.print(std::string(200000, 'x')); });
  EXPECT_EQ(error, EPIPE);
}

// A printer whose readiness the test sets, which keeps what it prints.
class StandInPrinter : public Printer {
 public:
  explicit StandInPrinter(bool is_ready) : is_ready_(is_ready) {}
  bool ready() override { return is_ready_; }
  PrintOutcome print(std::string_view document) override {
    printed_ += document;
    return {};
  }
  const std::string& printed() const { return printed_; }

 private:
  bool is_ready_;
  std::string printed_;
};

TEST(Printer, TheFirstReadyPrinterInOrderGetsTheDocument) {
  struct Case {
    bool port_ready, spooler_ready;
    const char* port_gets;
    const char* spooler_gets;
  };
  for (const Case& c : {Case{true, true, "form", ""}, Case{false, true, "", "form"},
                        Case{true, false, "form", ""}}) {
    auto port = std::make_unique<StandInPrinter>(c.port_ready);
    auto spooler = std::make_unique<StandInPrinter>(c.spooler_ready);
    StandInPrinter& port_seen = *port;
    StandInPrinter& spooler_seen = *spooler;
    std::vector<std::unique_ptr<Printer>> printers;
    printers.push_back(std::move(port));
    printers.push_back(std::move(spooler));
    FirstReadyPrinter printer(std::move(printers));
    ASSERT_TRUE(printer.ready());
    printer.print("form");
    EXPECT_EQ(port_seen.printed(), c.port_gets);
    EXPECT_EQ(spooler_seen.printed(), c.spooler_gets);
  }
  std::vector<std::unique_ptr<Printer>> none_ready;
  none_ready.push_back(std::make_unique<StandInPrinter>(false));
  FirstReadyPrinter printer(std::move(none_ready));
  EXPECT_FALSE(printer.ready());
  EXPECT_EQ(run_time_error_of([&] { printer.print("form"); }), ENODEV);
}

}  // namespace
}  // namespace olvarine::platform
