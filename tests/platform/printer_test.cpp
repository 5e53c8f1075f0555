#include "platform/printer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <sstream>

#include "platform/run_time_error.h"
#include "support/screen_text.h"

namespace olvarine::platform {
namespace {

bool ready(std::uint8_t status) { return (status & 0xB8) == 0x90; }

TEST(Printer, RawPortStatusBecomesThePcStatusByte) {
  // Linux reports not-busy, acknowledge, paper-out, selected and no-error lines as they stand.
  EXPECT_EQ(pc_printer_status(0xD8), 0x90);  // ready: not busy, selected, no error
  EXPECT_TRUE(ready(pc_printer_status(0xD8)));
  EXPECT_TRUE(ready(pc_printer_status(0x98)));   // acknowledging
  EXPECT_FALSE(ready(pc_printer_status(0x58)));  // busy
  EXPECT_FALSE(ready(pc_printer_status(0xF8)));  // out of paper
  EXPECT_FALSE(ready(pc_printer_status(0xC8)));  // not selected
  EXPECT_FALSE(ready(pc_printer_status(0xD0)));  // I/O error
  EXPECT_EQ(pc_printer_status(0xDF), 0x90);      // the low bits are not status
}

TEST(Printer, WithoutADeviceItIsNeverReadyAndWritingIsARunTimeError) {
  testing::TemporaryDirectory directory;
  Printer printer(directory.path() + "/no-such-port");
  EXPECT_FALSE(printer.is_open());
  EXPECT_FALSE(ready(printer.status()));
  try {
    printer.write("x");
    FAIL() << "writing without a printer succeeded";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.error_number(), ENODEV);
    EXPECT_EQ(error.file_name(), directory.path() + "/no-such-port");
  }
  EXPECT_FALSE(ready(Printer().status()));
}

TEST(Printer, WritesTheBytesAsTheyAreAndMovesWithItsDevice) {
  testing::TemporaryDirectory directory;
  std::string path = directory.path() + "/port";
  std::ofstream(path).close();
  Printer printer(path);
  ASSERT_TRUE(printer.is_open());
  EXPECT_FALSE(ready(printer.status()));  // a plain file answers no printer status
  printer.write("line one\r\n");
  Printer moved = std::move(printer);
  moved.write(std::string("\x0C\x00\xFF", 3));
  EXPECT_FALSE(printer.is_open());
  std::ifstream file(path, std::ios::binary);
  std::stringstream content;
  content << file.rdbuf();
  EXPECT_EQ(content.str(), std::string("line one\r\n\x0C\x00\xFF", 13));
}

TEST(Printer, AFailingWriteIsARunTimeError) {
  Printer printer("/dev/full");
  if (!printer.is_open()) GTEST_SKIP() << "no /dev/full here";
  EXPECT_THROW(printer.write("form"), RunTimeError);
}

}  // namespace
}  // namespace olvarine::platform
