#pragma once
// A component designers may still find on old objects; it has no fields and does nothing.
#include "platform/core/component.h"

namespace tl {

class MovementController final : public Component {};

}  // namespace tl
