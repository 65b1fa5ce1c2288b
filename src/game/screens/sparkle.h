#pragma once
// A flash that greets whatever it sits under: each time its object is shown, it grows from `fromScale` to
// `toScale` while its image fades out, over `seconds`. Under a star's fill it makes the star sparkle as it pops.
#include "platform/core/registry.h"
#include "platform/tween/tween.h"

namespace tl::game {

class Sparkle final : public Component {
 public:
  static void Describe(TypeBuilder<Sparkle>& type);

  float fromScale = 0.4f;
  float toScale = 1.6f;
  float seconds = 0.45f;

  void OnEnable() override;

 private:
  tween::Tween grow_;
  tween::Tween fade_;
};

}  // namespace tl::game
