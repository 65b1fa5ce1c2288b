#pragma once
// A component designers may still find on old objects; it has no fields and does nothing.
#include "platform/core/component.h"

namespace tl::game {

class MovementController final : public Component {};

}  // namespace tl::game
