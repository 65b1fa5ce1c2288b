#pragma once
// The mixer on a real device: one mixer channel per voice. When no device opens (a machine without a sound
// card) it says so in one log line and plays on SDL's dummy driver, which keeps real time, so the game runs
// exactly as with a device.
#include <memory>

#include "platform/audio/audio_backend.h"

namespace tl::audio {
/// The mixer on the default device (or the one SDL_AUDIODRIVER names), else on the dummy driver. nullptr,
/// with the reason logged, when not even that opens.
std::unique_ptr<AudioBackend> OpenMixerBackend();
}  // namespace tl::audio
