/*
 * Holds a folder by keeping a descriptor on it open with an exclusive flock; fd_ is -1 whenever
 * nothing is held. Take stores the descriptor only once the lock is won, and Release closes it,
 * which gives the lock up.
 */
#include "platform/core/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace tl::files {

FolderLock::~FolderLock() { Release(); }

// The source is left at -1, so only one object ever closes the descriptor.
FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

FolderLock::Outcome FolderLock::Take(const std::string& folder, std::string& outError) {
  // Any earlier lock goes first, so a failed Take leaves the object holding nothing.
  Release();
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    outError = "cannot open the folder " + folder + ": " + std::strerror(errno);
    return Outcome::Failed;
  }
  int result;
  do result = ::flock(fd, LOCK_EX | LOCK_NB);
  while (result != 0 && errno == EINTR);
  if (result != 0) {
    // Saved because close may change errno.
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) {
      outError = "the folder " + folder + " is in use by another game";
      return Outcome::InUse;
    }
    outError = "cannot lock the folder " + folder + ": " + std::strerror(error);
    return Outcome::Failed;
  }
  fd_ = fd;
  return Outcome::Held;
}

void FolderLock::Release() {
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
}

}  // namespace tl::files
