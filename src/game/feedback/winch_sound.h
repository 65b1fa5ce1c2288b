#pragma once
// The sound of a tow truck's winch: a loop through the sound pool while the truck reels in, louder as the
// reel turns faster, quiet as soon as it stands still or the sound is muted.
#include <memory>

#include "game/feedback/sound_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/registry.h"

namespace tl::game {

class Tow;

class WinchSound final : public Component {
 public:
  static void Describe(TypeBuilder<WinchSound>& type);

  /// The loop played while reeling.
  std::shared_ptr<AudioClip> clip;
  /// The truck heard; none: the Tow on this object or its nearest ancestor.
  Ref<Tow> tow;
  /// Volume at the truck's top reeling speed (0..1).
  float volume = 0.8f;
  /// Share of `volume` heard at the slowest turn of the reel (0..1).
  float slowShare = 0.3f;

  /// The volume for a reel turning at `speed` of the truck's top speed `topSpeed`.
  float VolumeAt(float speed, float topSpeed) const;

  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  SoundHandle loop_;
  Ref<SoundController> sounds_;
};

}  // namespace tl::game
