// The printer file: created at the first printed line, CR LF line ends,
// appended to, and a printer that cannot take a line is reported once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "child_process.h"
#include "host/files/printer_file.h"
#include "platform/printer.h"
#include "support/fake_host.h"

namespace host {
namespace {

using host_testing::file_exists;
using host_testing::make_temp_dir;
using host_testing::read_file;

// Printer lines sent the way the program sends them, to a PrinterFile.
struct Printer {
  explicit Printer(std::string path) : file(std::move(path)) {
    host.on_print = [this](std::string_view bytes) { file.write(bytes); };
  }
  PrinterFile file;
  testing_support::FakeHost host;
  testing_support::InCharge in_charge{host};
};

TEST(PrinterFile, CreatedAtTheFirstLineWithCrLf) {
  const std::string path = make_temp_dir("printer") + "/printer.txt";
  Printer printer(path);
  EXPECT_FALSE(file_exists(path));
  platform::send_to_printer("Z0 = 50");
  EXPECT_EQ(read_file(path), "Z0 = 50\r\n");
  platform::send_to_printer("");
  platform::send_to_printer("  1  2  ");
  EXPECT_EQ(read_file(path), "Z0 = 50\r\n\r\n  1  2  \r\n");
}

TEST(PrinterFile, AppendsToWhatIsThere) {
  const std::string path = make_temp_dir("printer") + "/printer.txt";
  host_testing::write_file(path, "earlier run\r\n");
  {
    Printer printer(path);
    platform::send_to_printer("this run");
  }
  {
    Printer printer(path);
    platform::send_to_printer("next run");
  }
  EXPECT_EQ(read_file(path), "earlier run\r\nthis run\r\nnext run\r\n");
}

TEST(PrinterFile, AnUnwritablePrinterIsReportedOnceAndTriedAgain) {
  const std::string dir = make_temp_dir("printer");
  const std::string path = dir + "/not-yet/printer.txt";
  Printer printer(path);
  testing::internal::CaptureStderr();
  platform::send_to_printer("lost 1");
  platform::send_to_printer("lost 2");
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find(path), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  // The printer comes back: the next line is printed.
  std::filesystem::create_directory(dir + "/not-yet");
  testing::internal::CaptureStderr();
  platform::send_to_printer("printed");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(read_file(path), "printed\r\n");
}

TEST(PrinterFile, APrinterThatOpensButCannotWriteIsReportedOnce) {
  // /dev/full opens, and every line written to it fails.
  Printer printer("/dev/full");
  testing::internal::CaptureStderr();
  for (int line = 0; line < 3; ++line) platform::send_to_printer("lost");
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("/dev/full"), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

TEST(PrinterFile, HeadlessRunWithoutPrintingCreatesNoFile) {
  const std::string dir = make_temp_dir("printer");
  host_testing::ChildOptions options;
  options.working_dir = dir;
  options.stdin_text = "GL";
  const auto result =
      host_testing::run_child({SMITHCALC_BINARY, "--headless", "--keys", "-"}, options);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_FALSE(file_exists(dir + "/printer.txt"));
}

}  // namespace
}  // namespace host
