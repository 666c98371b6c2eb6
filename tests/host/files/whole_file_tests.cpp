// The one reader of files read whole: the bytes of a regular file, a FIFO
// read to its writer's end, the limit, and a stop that breaks a wait.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "child_process.h"
#include "host/files/whole_file.h"

namespace host {
namespace {

using host_testing::make_temp_dir;
using host_testing::write_file;

TEST(WholeFile, TheBytesOfARegularFile) {
  const std::string dir = make_temp_dir("whole");
  std::string bytes = "C\n7\r\n";
  bytes += '\0';
  bytes += std::string(200000, 'x') + "\xff";
  write_file(dir + "/f", bytes);
  const auto read = read_whole_file(dir + "/f");
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_EQ(read->text(), bytes);
  write_file(dir + "/empty", "");
  const auto empty = read_whole_file(dir + "/empty");
  ASSERT_TRUE(empty.ok()) << empty.error();
  EXPECT_EQ(empty->text(), "");
}

TEST(WholeFile, WhatCannotBeReadSaysWhy) {
  const std::string dir = make_temp_dir("whole");
  const auto missing = read_whole_file(dir + "/none");
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error(), "cannot be read: No such file or directory");
  const auto directory = read_whole_file(dir);
  ASSERT_FALSE(directory.ok());
  EXPECT_EQ(directory.error(), "cannot be read: Is a directory");
  // Beyond the limit a regular file is refused by its size, unread: one
  // with no blocks on the disk.
  const int fd = open((dir + "/sparse").c_str(), O_WRONLY | O_CREAT, 0600);
  ASSERT_EQ(ftruncate(fd, static_cast<off_t>(most_whole_file_bytes) + 1), 0);
  close(fd);
  const auto large = read_whole_file(dir + "/sparse");
  ASSERT_FALSE(large.ok());
  EXPECT_EQ(large.error(), "is larger than 512 MiB, the most that is read of a file");
}

TEST(WholeFile, AFifoIsReadToItsWritersEnd) {
  const std::string dir = make_temp_dir("whole");
  const std::string fifo = dir + "/fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string bytes(300000, 'k');  // more than a pipe holds
  std::thread writer([&] {
    const int fd = open(fifo.c_str(), O_WRONLY);  // waits for the reader
    for (std::size_t at = 0; at < bytes.size();) {
      const ssize_t put =
          write(fd, bytes.data() + at, std::min<std::size_t>(7000, bytes.size() - at));
      if (put <= 0) break;
      at += static_cast<std::size_t>(put);
    }
    close(fd);
  });
  const auto read = read_whole_file(fifo);
  writer.join();
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_EQ(read->text(), bytes);
}

TEST(WholeFile, AStopBreaksTheWaitForAWriter) {
  const std::string dir = make_temp_dir("whole");
  const std::string fifo = dir + "/fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  int stop[2];
  ASSERT_EQ(pipe(stop), 0);
  // The stop comes while the reader waits for a writer that never writes.
  std::thread stopper([&] {
    int writer = -1;
    while ((writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK)) < 0) std::this_thread::yield();
    ASSERT_EQ(write(writer, "AB", 2), 2);
    ASSERT_EQ(write(stop[1], "", 1), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    close(writer);
  });
  const auto read = read_whole_file(fifo, stop[0]);
  stopper.join();
  ASSERT_FALSE(read.ok());
  EXPECT_EQ(read.error(), "was not read to its end: a stop signal came");
  close(stop[0]);
  close(stop[1]);
}

}  // namespace
}  // namespace host
