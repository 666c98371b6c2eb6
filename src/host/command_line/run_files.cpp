#include "host/command_line/run_files.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

#include "host/os/file_status.h"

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
std::optional<FileStatus> look_at(const RunFile& file) {
  return standard(file) ? standard_stream_status(file.use == FileUse::read)
                        : file_status(file.path);
}

// DELIBERATE: a file the run writes from its start that cannot be written
// is a usage error, found before the run starts; the printer and the design
// are written only when there is something to write, and a fault then is
// told while the run goes on.
Result<void> can_write(const RunFile& file) {
  const auto failed = [&](const std::string& reason) {
    return Failure{"cannot write " + named(file) + ": " + reason};
  };
  if (standard(file)) {
    if (!standard_stream_status(false)) return failed("standard output is closed");
    return {};
  }
  int error = 0;
  if (const auto info = file_status(file.path, &error)) {
    if (info->kind == FileKind::directory) return failed("it is a directory");
    if (const int refused = write_refused(file.path)) return failed(std::strerror(refused));
    return {};
  }
  if (error != ENOENT) return failed(std::strerror(error));
  std::string dir = std::filesystem::path(file.path).parent_path().string();
  if (dir.empty()) dir = ".";
  if (const auto info = file_status(dir); !info || info->kind != FileKind::directory)
    return failed("there is no directory " + dir);
  if (const int refused = write_refused(dir)) return failed(std::strerror(refused));
  return {};
}

// DELIBERATE: only plain files are compared: a device or a FIFO may serve
// two outputs (/dev/null, /dev/stdout), and reading one never harms it.
Result<void> distinct(const std::vector<RunFile>& files) {
  struct Seen {
    const RunFile* file;
    std::optional<FileStatus> info;  // a plain file; nothing for one not there yet
    std::string place;               // for one not there yet
  };
  std::vector<Seen> seen;
  for (const RunFile& file : files) {
    if (file.use == FileUse::directory) continue;
    if (const auto info = look_at(file)) {
      if (info->kind == FileKind::regular) seen.push_back({&file, info, {}});
    } else if (writes(file)) {
      seen.push_back({&file, std::nullopt, new_place(file)});
    }
  }
  const auto same = [](const Seen& a, const Seen& b) {
    if (a.info && b.info) return a.info->device == b.info->device && a.info->inode == b.info->inode;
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
      if (const auto info = file_status(file.path); !info || info->kind != FileKind::directory)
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
    if (const auto info = file_status(file.path); info && info->kind != FileKind::regular) continue;
    // A FIFO put there since the check waits for its reader at the first
    // write, not here.
    if (auto emptied = empty_file(file.path); !emptied)
      return Failure{"cannot write " + named(file) + ": " + emptied.error()};
  }
  return {};
}

}  // namespace host
