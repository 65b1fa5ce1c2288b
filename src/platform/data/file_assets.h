#pragma once
// Asset files that are not JSON (sound clips, images): each file name ending has a decoder, which reads
// the file into an asset. Data names them like any asset, {"asset": "sounds/crash.wav"}; the library loads
// each once and reports a file that does not decode as a data error naming it.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/asset.h"

namespace tl::data {

/// Reads the file at `file` (a path on disk) into an asset; nullptr with the reason in `error`.
using FileAssetDecoder = std::function<std::shared_ptr<Asset>(const std::string& file, std::string& error)>;

/// Files whose names end in `ending` (".wav") are read by `decoder`. Registering an ending again replaces it;
/// an empty decoder takes it back.
void RegisterFileAsset(const std::string& ending, FileAssetDecoder decoder);
/// The decoder for `path`, or an empty one when its ending has none (a JSON asset).
FileAssetDecoder FileAssetDecoderFor(const std::string& path);

}  // namespace tl::data
