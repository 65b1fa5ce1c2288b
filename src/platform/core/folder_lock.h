#pragma once
// An advisory lock on a folder, held while the object lives. Games that share a data folder take it, so at
// most one of them writes there; it is released by the system when the process ends, however it ends.
#include <string>

namespace tl::files {

class FolderLock {
 public:
  enum class Outcome { Held, InUse, Failed };

  FolderLock() = default;
  ~FolderLock();
  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  /// Tries once, without waiting. InUse: another holder has it. Failed: the folder cannot be opened or
  /// locked at all; `outError` says why in both cases.
  Outcome Take(const std::string& folder, std::string& outError);
  bool Held() const { return fd_ >= 0; }
  void Release();

 private:
  int fd_ = -1;
};

}  // namespace tl::files
