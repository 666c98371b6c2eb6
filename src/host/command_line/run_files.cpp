#include "host/command_line/run_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

namespace host {
namespace {

// "-": standard input for a file read, standard output for one written.
bool standard(const RunFile& file) { return file.path == "-"; }

std::string named(const RunFile& file) {
  if (standard(file) && file.use != FileUse::read)
    return std::string(file.what) + " on standard output";
  return std::string(file.what) + " " + file.path;
}

bool writes(const RunFile& file) {
  return file.use == FileUse::write_first || file.use == FileUse::write_later;
}

// Where a file that does not exist yet will be: two outputs may name it.
std::string new_place(const RunFile& file) {
  std::error_code error;
  const auto place =
      std::filesystem::weakly_canonical(std::filesystem::absolute(file.path, error), error);
  return error ? file.path : place.string();
}

// What the path names now, links followed; nothing when it does not exist
// (or cannot be looked at: the check of its place says why).
std::optional<struct stat> look_at(const RunFile& file) {
  struct stat info {};
  const bool found =
      standard(file) ? fstat(file.use == FileUse::read ? STDIN_FILENO : STDOUT_FILENO, &info) == 0
                     : stat(file.path.c_str(), &info) == 0;
  if (!found) return std::nullopt;
  return info;
}

// DELIBERATE: a file the run writes from its start that cannot be written
// is a usage error, found before the run starts; the printer and the design
// are written only when there is something to write, and a fault then is
// told while the run goes on.
Result<void> can_write(const RunFile& file) {
  const auto failed = [&](const std::string& reason) {
    return Failure{"cannot write " + named(file) + ": " + reason};
  };
  struct stat info {};
  if (standard(file)) {
    if (fstat(STDOUT_FILENO, &info) != 0) return failed("standard output is closed");
    return {};
  }
  if (stat(file.path.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return failed("it is a directory");
    if (faccessat(AT_FDCWD, file.path.c_str(), W_OK, AT_EACCESS) != 0)
      return failed(std::strerror(errno));
    return {};
  }
  if (errno != ENOENT) return failed(std::strerror(errno));
  std::string dir = std::filesystem::path(file.path).parent_path().string();
  if (dir.empty()) dir = ".";
  if (stat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
    return failed("there is no directory " + dir);
  if (faccessat(AT_FDCWD, dir.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
    return failed(std::strerror(errno));
  return {};
}

// DELIBERATE: only plain files are compared: a device or a FIFO may serve
// two outputs (/dev/null, /dev/stdout), and reading one never harms it.
Result<void> distinct(const std::vector<RunFile>& files) {
  struct Seen {
    const RunFile* file;
    std::optional<struct stat> info;  // a plain file; nothing for one not there yet
    std::string place;                // for one not there yet
  };
  std::vector<Seen> seen;
  for (const RunFile& file : files) {
    if (file.use == FileUse::directory) continue;
    if (const auto info = look_at(file)) {
      if (S_ISREG(info->st_mode)) seen.push_back({&file, info, {}});
    } else if (writes(file)) {
      seen.push_back({&file, std::nullopt, new_place(file)});
    }
  }
  const auto same = [](const Seen& a, const Seen& b) {
    if (a.info && b.info)
      return a.info->st_dev == b.info->st_dev && a.info->st_ino == b.info->st_ino;
    return !a.info && !b.info && a.place == b.place;
  };
  for (std::size_t i = 0; i < seen.size(); ++i) {
    for (std::size_t j = i + 1; j < seen.size(); ++j) {
      if (!same(seen[i], seen[j])) continue;
      // The output named first.
      const bool swap = !writes(*seen[i].file);
      const RunFile& one = *seen[swap ? j : i].file;
      const RunFile& other = *seen[swap ? i : j].file;
      if (!writes(one)) continue;  // read twice
      const std::string both = named(one) + " is also " + named(other);
      if (writes(one) && writes(other)) return Failure{both + ": two outputs would mix in it"};
      return Failure{both + ": the run would write to a file it reads"};
    }
  }
  return {};
}

}  // namespace

std::vector<RunFile> run_files(const Options& options) {
  std::vector<RunFile> files;
  for (const FileRow& row : file_table) {
    const std::string& path = options.*row.path;
    // The suggestions and the readout on standard output are no file.
    if ((row.path == &Options::suggestions_path || row.path == &Options::report_path) &&
        path == "-")
      continue;
    if (!path.empty() && (options.headless || !row.headless_only))
      files.push_back({path, row.use, row.what});
  }
  return files;
}

Result<void> check_run_files(const std::vector<RunFile>& files) {
  for (const RunFile& file : files) {
    if (file.use == FileUse::directory) {
      struct stat info {};
      if (stat(file.path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return Failure{"no directory " + file.path + " for " + std::string(file.what)};
    }
    if (file.use == FileUse::write_first)
      if (auto writable = can_write(file); !writable) return writable;
  }
  return distinct(files);
}

Result<void> begin_run_files(const std::vector<RunFile>& files) {
  for (const RunFile& file : files) {
    if (file.use != FileUse::write_first || standard(file)) continue;
    struct stat info {};
    if (stat(file.path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) continue;
    // Not blocking: a FIFO put there since the check waits for its reader
    // at the first write, not here.
    const int fd =
        open(file.path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0) return Failure{"cannot write " + named(file) + ": " + std::strerror(errno)};
    close(fd);
  }
  return {};
}

}  // namespace host
