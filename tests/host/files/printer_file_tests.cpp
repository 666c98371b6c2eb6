// The printer file: created at the first printed line, CR LF line ends,
// appended to, and a printer that cannot take a line is reported once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "child_process.h"
#include "host/files/printer_file.h"
#include "host/run/session.h"
#include "platform/host.h"
#include "platform/printer.h"

namespace host {
namespace {

using host_testing::file_exists;
using host_testing::make_temp_dir;
using host_testing::read_file;

// Sends printer lines the way the program does, to a PrinterFile.
class PrinterOnlyHost final : public platform::Host {
 public:
  explicit PrinterOnlyHost(std::string path) : printer_(std::move(path)) {
    platform::set_host(this);
  }
  ~PrinterOnlyHost() override { platform::set_host(nullptr); }
  void wait_for_input(platform::WaitKind) override {}
  void printer_output(std::string_view bytes) override { printer_.write(bytes); }
  void bell() override {}

 private:
  PrinterFile printer_;
};

TEST(PrinterFile, CreatedAtTheFirstLineWithCrLf) {
  const std::string path = make_temp_dir("printer") + "/printer.txt";
  PrinterOnlyHost host(path);
  EXPECT_FALSE(file_exists(path));
  platform::print_line("Z0 = 50");
  EXPECT_EQ(read_file(path), "Z0 = 50\r\n");
  platform::print_line("");
  platform::print_line("  1  2  ");
  EXPECT_EQ(read_file(path), "Z0 = 50\r\n\r\n  1  2  \r\n");
}

TEST(PrinterFile, AppendsToWhatIsThere) {
  const std::string path = make_temp_dir("printer") + "/printer.txt";
  host_testing::write_file(path, "earlier run\r\n");
  {
    PrinterOnlyHost host(path);
    platform::print_line("this run");
  }
  {
    PrinterOnlyHost host(path);
    platform::print_line("next run");
  }
  EXPECT_EQ(read_file(path), "earlier run\r\nthis run\r\nnext run\r\n");
}

TEST(PrinterFile, AnUnwritablePrinterIsReportedOnceAndTriedAgain) {
  const std::string dir = make_temp_dir("printer");
  const std::string path = dir + "/not-yet/printer.txt";
  PrinterOnlyHost host(path);
  testing::internal::CaptureStderr();
  platform::print_line("lost 1");
  platform::print_line("lost 2");
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find(path), std::string::npos) << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  // The printer comes back: the next line is printed.
  std::filesystem::create_directory(dir + "/not-yet");
  testing::internal::CaptureStderr();
  platform::print_line("printed");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(read_file(path), "printed\r\n");
}

TEST(PrinterFile, APrinterThatOpensButCannotWriteIsReportedOnce) {
  // /dev/full opens, and every line written to it fails.
  PrinterOnlyHost host("/dev/full");
  testing::internal::CaptureStderr();
  for (int line = 0; line < 3; ++line) platform::print_line("lost");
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
