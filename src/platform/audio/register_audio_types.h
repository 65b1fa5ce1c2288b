#pragma once

namespace tl {
/// Registers the audio components for scene data and calls by name.
void RegisterAudioTypes();
}  // namespace tl
