/*
 * Keeps a loop playing while the tow reels and matches its volume to the pull speed. Update
 * decides afresh each frame, so a loop stopped elsewhere, for instance by a level load, is started
 * again.
 */
#include "game/feedback/winch_sound.h"

#include <algorithm>

#include "game/towing/tow.h"

namespace tl::game {

void WinchSound::Describe(TypeBuilder<WinchSound>& type) {
  type.Field("clip", &WinchSound::clip)
      .Field("tow", &WinchSound::tow)
      .Field("volume", &WinchSound::volume).Range(0, 1)
      .Field("slowShare", &WinchSound::slowShare).Range(0, 1);
}

float WinchSound::VolumeAt(float speed, float topSpeed) const {
  const float turning = topSpeed > 0.0f ? std::clamp(speed / topSpeed, 0.0f, 1.0f) : 1.0f;
  // With volume 1 and slowShare 0.4, half the top speed gives 0.4 + 0.6 * 0.5 = 0.7.
  return volume * (slowShare + (1.0f - slowShare) * turning);
}

void WinchSound::Start() {
  if (!tow) tow = Object().GetComponentInParent<Tow>();
  sounds_ = SoundController::Request();
}

void WinchSound::Update() {
  // Mute is tested here because PlayLoopAudio plays regardless of it.
  const bool reeling = tow && tow->Reeling() && clip && sounds_ && !sounds_->mute;
  if (!reeling) {
    loop_.Stop();
    return;
  }
  const float level = VolumeAt(tow->PullSpeed(), tow->_maxPullSpeed);
  if (loop_.IsPlaying())
    loop_.SetVolume(level);
  else
    loop_ = sounds_->PlayLoopAudio(clip, 0.0f, level);
}

void WinchSound::OnDisable() { loop_.Stop(); }

}  // namespace tl::game
