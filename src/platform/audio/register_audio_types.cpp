/*
 * Registers the audio source component and one shared loader for both sound file endings;
 * DecodeClip later tells the formats apart.
 */
#include "platform/audio/register_audio_types.h"

#include "platform/audio/audio_source.h"
#include "platform/data/file_assets.h"

namespace tl {

void RegisterAudioTypes() {
  Registry::Register<AudioSource>("AudioSource");
  for (const char* ending : {".wav", ".ogg"})
    data::RegisterFileAsset(ending, [](const std::string& file, std::string& error) -> std::shared_ptr<Asset> {
      return audio::LoadClip(file, error);
    });
}

}  // namespace tl
