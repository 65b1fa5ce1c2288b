#pragma once
// Recognising the hulls that a simpler Bullet shape makes exactly (or to a hair): a box's corners, a round
// cylinder's rims. Such a shape meets others by tests that cost a fraction of a hull's.
#include <optional>
#include <vector>

#include "platform/physics/bullet/bullet_math.h"

namespace tl::physics_detail {

/// The half size of the box, centred on the origin and lined up with the axes, whose eight corners are
/// `points` (repeated corners allowed); nothing when the points make any other shape.
std::optional<btVector3> CentredBoxOf(const std::vector<btVector3>& points);

struct Cylinder {
  int axis = 1;
  btScalar radius = 0;
  btScalar halfHeight = 0;
};

/// The cylinder, centred on the origin along an axis, whose hull `points` make: two rims of points on a
/// circle at either end (and any points on the caps inside them), no two neighbours on a rim more than 15
/// degrees apart, so that the hull and the cylinder differ by less than 0.9 % of the radius. Nothing when
/// the points make any other shape.
std::optional<Cylinder> CentredCylinderOf(const std::vector<btVector3>& points);

}  // namespace tl::physics_detail
