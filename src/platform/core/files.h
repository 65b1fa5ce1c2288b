#pragma once
// Files: small, whole-file operations. Errors come back as values, never as exceptions.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tl::files {

/// Whether anything is at `path`. Only a path that is plainly absent counts as missing: one that cannot be
/// looked at (no permission on a folder on the way) may hold a file and answers true.
bool Exists(const std::string& path);

/// Why a read gave no bytes.
enum class ReadProblem {
  None,
  /// Nothing at the path.
  Missing,
  /// Something is there but it cannot be opened or read (permissions, a folder, an I/O error).
  Unreachable,
  /// Not a regular file (a device, a FIFO, a socket): refused without reading, since it may never end.
  NotAFile,
  /// A regular file larger than the reader's limit.
  TooLarge,
};

struct ReadResult {
  std::vector<uint8_t> bytes;
  ReadProblem problem = ReadProblem::None;
  /// What went wrong, naming the path; empty when the read succeeded.
  std::string error;
  bool Ok() const { return problem == ReadProblem::None; }
};

/// Reads the whole of a regular file of at most `maxBytes`. The file is opened without blocking, so a FIFO
/// or a device at the path cannot hang the caller, and nothing beyond the limit is read.
ReadResult ReadAll(const std::string& path, std::size_t maxBytes);

/// Creates (or truncates) the file and writes `bytes`. False on any error.
bool WriteAll(const std::string& path, const std::vector<uint8_t>& bytes);
/// Writes a temporary file of its own beside `path` (created exclusively, never through a symbolic link),
/// flushes it to the disk, then renames it over `path`: a reader sees the old content or the new, never a
/// half-written file, and writers running at once never share a temporary file. False on any error (the old
/// file is left as it was and the temporary file removed).
bool AtomicReplace(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error = nullptr);
/// The names AtomicReplace gives its temporary files for `path` begin with this.
std::string TemporaryPrefix(const std::string& path);
/// False when there was nothing to delete or it could not be deleted.
bool Delete(const std::string& path);
/// Renames, replacing `to` if it exists.
bool Rename(const std::string& from, const std::string& to);
/// Joins a folder and a file name with one "/".
std::string Join(const std::string& folder, const std::string& name);
/// The folder part of `path` ("." when it has none).
std::string Folder(const std::string& path);

}  // namespace tl::files
