#pragma once
// The game's typed events: no argument, a 32-bit integer, a vector, a flag.
#include <cstdint>

#include "platform/core/event.h"
#include "platform/core/math.h"

namespace tl::game {

using GameEvent = Event<>;
using IntEvent = Event<int32_t>;
using Vector3Event = Event<Vec3>;
using FlagEvent = Event<bool>;

}  // namespace tl::game
