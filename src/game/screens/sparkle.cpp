/*
 * Starts a grow and a fade on each enable and keeps both tweens so that the next enable can stop
 * them.
 */
#include "game/screens/sparkle.h"

#include "platform/ui/image.h"

namespace tl::game {

void Sparkle::Describe(TypeBuilder<Sparkle>& type) {
  type.Field("fromScale", &Sparkle::fromScale).AtLeast(0.0).Field("toScale", &Sparkle::toScale).AtLeast(0.0)
      .Field("seconds", &Sparkle::seconds).Positive();
}

void Sparkle::OnEnable() {
  // Tweens left from an earlier showing would keep writing scale and alpha against the new ones.
  grow_.Kill();
  fade_.Kill();
  GetTransform().SetLocalScale(Vec3(fromScale));
  grow_ = tween::LocalScale(Object(), Vec3(toScale), seconds).SetLink(*this);
  if (ui::Image* image = Object().GetComponent<ui::Image>()) {
    // A finished fade leaves alpha at 0, so a second showing would be invisible without this.
    image->SetAlpha(1.0f);
    fade_ = tween::Fade(*image, 0.0f, seconds).SetLink(*this);
  }
}

}  // namespace tl::game
