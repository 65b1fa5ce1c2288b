/*
 * Passes the frame's time step and the application's pause state to whichever backend is current,
 * and does nothing when there is none.
 */
#include "platform/audio/audio_world.h"

#include "platform/audio/audio_backend.h"
#include "platform/core/runtime.h"

namespace tl {

AudioWorld& AudioWorld::Of(Runtime& runtime) { return runtime.System<AudioWorld>(); }

void AudioWorld::EndFrame() {
  if (AudioBackend* backend = audio::Backend()) backend->Advance(runtime_.DeltaTime());
}

void AudioWorld::ApplicationPaused(bool paused) {
  if (AudioBackend* backend = audio::Backend()) backend->SetPaused(paused);
}

}  // namespace tl
