#pragma once

namespace tl {
/// Registers the audio components for scene data and calls by name, and WAV and OGG files as clip assets.
void RegisterAudioTypes();
}  // namespace tl
