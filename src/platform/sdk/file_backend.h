#pragma once
// The SDK backend of the program: every notification is appended to a JSON-lines file as
// {"time": "<UTC, ISO 8601>", "event": "levelStarted" | "levelCompleted" | "levelFailed", "level": <n>}.
// It is ready at once.
#include <string>

#include "platform/core/log.h"
#include "platform/sdk/quorvex.h"

namespace tl::quorvex {

class FileBackend final : public Backend {
 public:
  /// The file the program writes: "analytics.jsonl" in the persistent data folder.
  static std::string DefaultPath();
  explicit FileBackend(std::string path = DefaultPath()) : path_(std::move(path)) {}

  void Initialize(std::function<void()> ready) override { ready(); }
  void LevelStarted(int64_t level) override { Append("levelStarted", level); }
  void LevelCompleted(int64_t level) override { Append("levelCompleted", level); }
  void LevelFailed(int64_t level) override { Append("levelFailed", level); }

 private:
  void Append(const char* event, int64_t level);

  std::string path_;
  log::Once writeWarning_;
};

}  // namespace tl::quorvex
