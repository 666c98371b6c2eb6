// Files read and written whole: key scripts and kept sessions read whole,
// measurements a run of lines at a time, from a path or from standard
// input, with one limit on their size; the design and pictures written,
// never half a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "host/base/result.h"
#include "host/os/text_sink.h"

namespace host {

// The most that is read of a file, a bound on the memory that /dev/zero, a
// growing file or an endless FIFO can take.
struct ReadLimit {
  std::size_t bytes;
  std::string_view text;
};
// Far above any real measurement: a four-port of 1 000 000 frequencies is
// about 300 MB.
inline constexpr ReadLimit measurement_limit = {std::size_t{512} << 20, "512 MiB"};
// A key script becomes three bytes a key and is typed key by key; a session
// recorded over days is a few megabytes.
inline constexpr ReadLimit key_script_limit = {std::size_t{64} << 20, "64 MiB"};
// Why a file over `limit` is refused, after its name and ": ".
std::string larger_than(const ReadLimit& limit);

// The bytes of a file, in memory of their own.
class WholeFile {
 public:
  WholeFile() = default;
  WholeFile(WholeFile&& other) noexcept;
  WholeFile& operator=(WholeFile&& other) noexcept;
  ~WholeFile();

  std::string_view text() const { return {data_, size_}; }

 private:
  friend Result<WholeFile> read_whole_file(const std::string& path, int stop_fd,
                                           const ReadLimit& limit);
  friend class FileLines;
  bool grow(std::size_t capacity);
  // What comes next from `fd`, read into the room left (made larger first
  // where there is none, never past one byte over `limit`), waiting for a
  // pipe or a device as read_whole_file says; how many bytes came, 0 at
  // the end.
  Result<std::size_t> read_more(int fd, bool regular, int stop_fd, const ReadLimit& limit);

  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

// The file at `path`, "-" for standard input, or why not: "cannot be read:
// <reason>" (a directory too: reading it fails), "is larger than 512 MiB,
// ..." (the limit), or "was not read to its end: a stop signal came" once `stop_fd`
// (the stop signals' wake pipe, or -1) is readable. A regular file is read
// by one read of its size; a pipe, a FIFO or a device as it comes, never
// waiting where a stop signal would go unheard.
Result<WholeFile> read_whole_file(const std::string& path, int stop_fd = -1,
                                  const ReadLimit& limit = measurement_limit);

// A file read as read_whole_file reads it (the same limit, errors and
// stop), a run of whole lines at a time through one buffer used again, so
// that a measurement of many megabytes is never in memory at once.
class FileLines {
 public:
  static Result<FileLines> open(const std::string& path, int stop_fd = -1,
                                const ReadLimit& limit = measurement_limit);
  FileLines(FileLines&& other) noexcept;
  FileLines(const FileLines&) = delete;
  FileLines& operator=(const FileLines&) = delete;
  ~FileLines();

  // The size of a regular file when it was opened, or 0.
  std::size_t size() const { return size_; }

  // The next run of lines, without the newline after its last; at the end
  // what follows the file's last newline (perhaps nothing), then false:
  // the runs joined by newlines are the file. A run stays valid until the
  // next call.
  Result<bool> next(std::string_view& lines);

 private:
  FileLines(int fd, bool owned, bool regular, std::size_t size, int stop_fd, ReadLimit limit)
      : fd_(fd), owned_(owned), regular_(regular), size_(size), stop_fd_(stop_fd), limit_(limit) {}

  int fd_;
  bool owned_;
  bool regular_;
  std::size_t size_;
  int stop_fd_;
  ReadLimit limit_;
  WholeFile buffer_;
  std::size_t taken_ = 0;  // the buffer's bytes handed out already, their newline too
  std::uint64_t read_ = 0;
  bool ended_ = false;
};

// Writes a whole file at once: a temporary file beside `path`, synced to
// the disk and renamed over it, so that `path` holds the old content or the
// new, never part of one, also after a power cut. A link is followed to its
// file; the file replaced keeps its mode (and its owner, where this user may
// give it); a file this user could not write, or one that is no plain file,
// is refused. What a killed run left beside it is taken over.
Result<void> write_whole_file(const std::string& path, std::string_view bytes);
// The same, the bytes made as they are written: `make` appends them to the
// sink, which hands them on to the temporary file `bound` bytes at a time,
// and returns false when the file is not to be written after all (it is
// then left as it was, and the result is false).
Result<bool> write_whole_file(const std::string& path, const std::function<bool(TextSink&)>& make,
                              std::size_t bound = 64 * 1024);

}  // namespace host
