/*
 * Keeps a process-wide table from lower-cased file name endings to decoders, guarded by a mutex
 * for both registration and lookup.
 */
#include "platform/data/file_assets.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <unordered_map>

namespace tl::data {

namespace {
struct Decoders {
  std::mutex mutex;
  std::unordered_map<std::string, FileAssetDecoder> byEnding;
};
Decoders& TheDecoders() {
  static Decoders decoders;
  return decoders;
}
std::string Lower(std::string text) {
  // The unsigned char parameter matters, because tolower is undefined for negative char values.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}
}  // namespace

void RegisterFileAsset(const std::string& ending, FileAssetDecoder decoder) {
  Decoders& decoders = TheDecoders();
  std::lock_guard lock(decoders.mutex);
  if (decoder)
    decoders.byEnding[Lower(ending)] = std::move(decoder);
  else
    decoders.byEnding.erase(Lower(ending));
}

// The ending runs from the last dot and includes it, so "sounds/Crash.WAV" is looked up as ".wav".
// The decoder is returned by copy and therefore runs without the lock held.
FileAssetDecoder FileAssetDecoderFor(const std::string& path) {
  const size_t dot = path.find_last_of('.');
  if (dot == std::string::npos) return {};
  Decoders& decoders = TheDecoders();
  std::lock_guard lock(decoders.mutex);
  const auto found = decoders.byEnding.find(Lower(path.substr(dot)));
  return found == decoders.byEnding.end() ? FileAssetDecoder() : found->second;
}

}  // namespace tl::data
