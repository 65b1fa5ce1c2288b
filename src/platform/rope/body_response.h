#pragma once
// How a rigid body answers a push, as the physics world has it: inverse mass and world inverse inertia,
// axis freezes included. Measured by applying probe impulses and restoring the velocities, so the rope
// solver's corrections match what the rigid-body step will do with them.
#include "platform/rope/rigid_proxy.h"

namespace tl {

class Rigidbody;

namespace rope {

/// A proxy of `body` (dynamic, in the world) at its current pose, velocities and response.
RigidProxy MeasureBody(Rigidbody& body);

}  // namespace rope
}  // namespace tl
