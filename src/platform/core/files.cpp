/*
 * Reads, writes, replaces, renames and deletes whole files through POSIX calls and reports failure
 * in the return value. ReadAll checks type and size on the open descriptor before it reads.
 * AtomicReplace fills a uniquely named temporary file beside the target, flushes it and only then
 * renames it over the target. AtomicReplace, Delete and Rename call WriteThrough once the change
 * has succeeded; it does nothing outside the web build.
 */
#include "platform/core/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#if defined(__EMSCRIPTEN__)
#include "platform/core/browser.h"
#endif

namespace tl::files {

namespace {
/// In the web page a replaced, renamed or deleted file is written through to the browser's storage.
void WriteThrough() {
#if defined(__EMSCRIPTEN__)
  browser::Flush();
#endif
}

// One write may take fewer bytes than asked, so the loop goes on from the count so far: if 4 of 10
// bytes go first, the next call offers 6 from offset 4. An empty vector succeeds without a call.
bool WriteFd(int fd, const std::vector<uint8_t>& bytes) {
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    // Zero counts as failure too, since repeating a write that makes no progress might never end.
    if (n <= 0) return false;
    written += static_cast<size_t>(n);
  }
  return true;
}

// ENOTDIR means that a part of the path before the last is not a folder, so nothing can lie
// beneath it.
bool IsAbsence(int error) { return error == ENOENT || error == ENOTDIR; }

ReadResult Failed(ReadProblem problem, const std::string& path, const std::string& why) {
  ReadResult result;
  result.problem = problem;
  result.error = path + ": " + why;
  return result;
}

// A name no other writer picks: the process id, a count within the process and the clock.
std::string TemporaryName(const std::string& path) {
  static std::atomic<unsigned> count{0};
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  char suffix[64];
  // The count keeps names apart when two threads read the same clock value.
  std::snprintf(suffix, sizeof suffix, "%ld-%u-%llx", static_cast<long>(::getpid()), count.fetch_add(1),
                static_cast<unsigned long long>(ticks));
  return TemporaryPrefix(path) + suffix;
}

// Exclusive creation fails on any name that is already there, a symbolic link included.
int CreateTemporary(const std::string& path, std::string& outName) {
  constexpr int kAttempts = 16;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    outName = TemporaryName(path);
    const int fd = ::open(outName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    // Only a name already taken is worth another try. Other errors go back at once, with errno
    // still set for the caller's message.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}
}  // namespace

bool Exists(const std::string& path) {
  struct stat info {};
  // stat follows symbolic links, so a link whose target is gone counts as absent.
  return ::stat(path.c_str(), &info) == 0 || !IsAbsence(errno);
}

ReadResult ReadAll(const std::string& path, std::size_t maxBytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0)
    return Failed(IsAbsence(errno) ? ReadProblem::Missing : ReadProblem::Unreachable, path, std::strerror(errno));
  // Each return after the open goes through this, so the descriptor is closed once. Its argument
  // is built first, so strerror reads errno before close can change it.
  auto close = [fd](ReadResult result) {
    ::close(fd);
    return result;
  };
  struct stat info {};
  // Asking the descriptor, not the path, makes sure the file examined is the one read, even if the
  // path is renamed meanwhile.
  if (::fstat(fd, &info) != 0) return close(Failed(ReadProblem::Unreachable, path, std::strerror(errno)));
  // Opening a folder for reading succeeds, so it has to be refused here.
  if (S_ISDIR(info.st_mode)) return close(Failed(ReadProblem::Unreachable, path, std::strerror(EISDIR)));
  if (!S_ISREG(info.st_mode)) return close(Failed(ReadProblem::NotAFile, path, "not a regular file"));
  const std::string tooLarge = "larger than the " + std::to_string(maxBytes) + " bytes such a file may hold";
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return close(Failed(ReadProblem::TooLarge, path, tooLarge));

  ReadResult result;
  result.bytes.resize(static_cast<std::size_t>(info.st_size));
  std::size_t filled = 0;
  for (;;) {
    // One byte more than the limit allows tells a file that grew past it since fstat.
    if (filled == result.bytes.size()) result.bytes.resize(std::min(maxBytes + 1, filled + 65536));
    // Still no room means maxBytes + 1 bytes have arrived. With a limit of 100, a file of exactly
    // 100 grows the buffer to 101 and the next read returns 0; one more byte would make filled 101
    // and end here.
    if (filled == result.bytes.size()) return close(Failed(ReadProblem::TooLarge, path, tooLarge));
    const ssize_t n = ::read(fd, result.bytes.data() + filled, result.bytes.size() - filled);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return close(Failed(ReadProblem::Unreachable, path, std::strerror(errno)));
    if (n == 0) break;
    filled += static_cast<std::size_t>(n);
  }
  // Drops the spare room added to find the end, or the tail of a file that shrank after fstat.
  result.bytes.resize(filled);
  return close(std::move(result));
}

bool WriteAll(const std::string& path, const std::vector<uint8_t>& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool ok = WriteFd(fd, bytes);
  // close comes first so that it runs even after a failed write, and its own error also makes the
  // result false.
  return ::close(fd) == 0 && ok;
}

bool AtomicReplace(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error) {
  std::string temporary;
  auto fail = [&](const char* what, bool created = true) {
    // The message is built before unlink, which may overwrite errno.
    if (error) *error = std::string(what) + " " + temporary + ": " + std::strerror(errno);
    if (created) ::unlink(temporary.c_str());
    return false;
  };
  const int fd = CreateTemporary(path, temporary);
  if (fd < 0) return fail("cannot create", false);
  if (!WriteFd(fd, bytes)) {
    ::close(fd);
    return fail("cannot write");
  }
  // The content must reach the disk before the rename; otherwise a crash could leave the final
  // name on incomplete data.
  if (::fsync(fd) != 0) {
    ::close(fd);
    return fail("cannot flush");
  }
  if (::close(fd) != 0) return fail("cannot close");
  if (::rename(temporary.c_str(), path.c_str()) != 0) return fail("cannot rename");
  // Make the rename itself durable.
  const int dir = ::open(Folder(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Failing to open the folder does not fail the call, because the new content is already in
  // place.
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  WriteThrough();
  return true;
}

// Extending the full path keeps the temporary file in the target's folder, and rename needs both
// names on one file system.
std::string TemporaryPrefix(const std::string& path) { return path + ".tmp-"; }

bool Delete(const std::string& path) {
  if (::unlink(path.c_str()) != 0) return false;
  WriteThrough();
  return true;
}

bool Rename(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return false;
  WriteThrough();
  return true;
}

std::string Join(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string Folder(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  // "a/b/c" gives "a/b", while "/a" gives "/" because cutting at position 0 would leave an empty
  // string.
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace tl::files
