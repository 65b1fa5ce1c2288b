#include "platform/audio/register_audio_types.h"

#include "platform/audio/audio_source.h"

namespace tl {

void RegisterAudioTypes() { Registry::Register<AudioSource>("AudioSource"); }

}  // namespace tl
