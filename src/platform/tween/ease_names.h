#pragma once
// Ease names for designer fields: scene data may write "blendEase": "InOutQuad" as well as the number.
#include <utility>

#include "platform/core/fields.h"
#include "platform/tween/ease.h"

namespace tl {

template <>
struct EnumNames<tween::Ease> {
  static constexpr std::pair<const char*, tween::Ease> kNames[] = {
      {"Linear", tween::Ease::Linear},       {"InQuad", tween::Ease::InQuad},       {"OutQuad", tween::Ease::OutQuad},
      {"InOutQuad", tween::Ease::InOutQuad}, {"InCubic", tween::Ease::InCubic},     {"OutCubic", tween::Ease::OutCubic},
      {"InOutCubic", tween::Ease::InOutCubic}, {"InSine", tween::Ease::InSine},     {"OutSine", tween::Ease::OutSine},
      {"InOutSine", tween::Ease::InOutSine}, {"InExpo", tween::Ease::InExpo},       {"OutExpo", tween::Ease::OutExpo},
      {"InOutExpo", tween::Ease::InOutExpo}, {"OutBack", tween::Ease::OutBack},
  };
};

}  // namespace tl
