// What a path names, whether this user may write there, and files made or
// taken away by name: what the command line checks before a run and what
// a numbered save claims.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "host/base/result.h"

namespace host {

enum class FileKind { regular, directory, other };

struct FileStatus {
  FileKind kind;
  // Which file it is: two paths with the same are one file.
  std::uint64_t device;
  std::uint64_t inode;
};

// What `path` names now, links followed; nothing where there is nothing
// (or it cannot be looked at), with errno's reason in `error` if given.
std::optional<FileStatus> file_status(const std::string& path, int* error = nullptr);
// The same of standard input (`input`) or standard output; nothing if closed.
std::optional<FileStatus> standard_stream_status(bool input);

// 0 where this user (its effective ids) may write the file at `path`, or
// for a directory make files in it; else errno's reason why not.
int write_refused(const std::string& path);

// Makes `path` an empty file of its own, never over what is there, nor
// through a link: true when made, false when the name is taken.
Result<bool> claim_new_file(const std::string& path);

// Opens `path` for writing and cuts it to nothing, making it where it is
// not; never waits for a FIFO's reader.
Result<void> empty_file(const std::string& path);

// Takes the name `path` away, if it is there.
void remove_file(const std::string& path);

}  // namespace host
