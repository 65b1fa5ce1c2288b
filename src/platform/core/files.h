#pragma once
// Files: small, whole-file operations. Errors come back as values, never as exceptions.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tl::files {

bool Exists(const std::string& path);
/// Reads the whole file; nothing when it cannot be opened or read.
std::optional<std::vector<uint8_t>> ReadAll(const std::string& path);
/// Creates (or truncates) the file and writes `bytes`. False on any error.
bool WriteAll(const std::string& path, const std::vector<uint8_t>& bytes);
/// Writes a temporary file beside `path`, flushes it to the disk, then renames it over `path`:
/// a reader sees the old content or the new, never a half-written file. False on any error (the old file
/// is left as it was).
bool AtomicReplace(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error = nullptr);
/// False when there was nothing to delete or it could not be deleted.
bool Delete(const std::string& path);
/// Renames, replacing `to` if it exists.
bool Rename(const std::string& from, const std::string& to);
/// Joins a folder and a file name with one "/".
std::string Join(const std::string& folder, const std::string& name);

}  // namespace tl::files
