#pragma once
// The marker on the root of every level template.
#include "platform/core/component.h"

namespace tl::game {

class LevelObject final : public Component {};

}  // namespace tl::game
