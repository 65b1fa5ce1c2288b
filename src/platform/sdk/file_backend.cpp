/*
 * Turns each level notification into one JSON line stamped with the current UTC time and appends
 * it to the file at path_. The file is opened and closed again for every line, so no handle is
 * held between notifications.
 */
#include "platform/sdk/file_backend.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "platform/core/application.h"
#include "platform/core/files.h"
#include "platform/core/log.h"

namespace tl::quorvex {

namespace {
std::string UtcNow() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  // The remainder is the part within the current second: 5045 ms gives 45, printed as .045Z.
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char date[32];
  std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &utc);
  char fraction[8];
  std::snprintf(fraction, sizeof fraction, ".%03dZ", static_cast<int>(millis));
  return std::string(date) + fraction;
}
}  // namespace

std::string FileBackend::DefaultPath() { return files::Join(app::PersistentDataPath(), "analytics.jsonl"); }

void FileBackend::Append(const char* event, int64_t level) {
  // The event name goes in unescaped, so it must hold no quotes or backslashes.
  const std::string line = "{\"time\": \"" + UtcNow() + "\", \"event\": \"" + event + "\", \"level\": " +
                           std::to_string(level) + "}\n";
  std::FILE* file = std::fopen(path_.c_str(), "a");
  // A failed open skips the write and counts as not written.
  const bool written = file && std::fputs(line.c_str(), file) >= 0;
  if (file) std::fclose(file);
  // The game looks at no result of the SDK; one warning keeps a lost report from going unnoticed.
  if (!written) writeWarning_.Warning("Cannot write the analytics file " + path_);
}

}  // namespace tl::quorvex
