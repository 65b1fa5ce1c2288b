/*
 * Enters PolygonCollider2D in the type registry under its own class name.
 */
#include "platform/geometry/register_geometry_types.h"

#include "platform/geometry/polygon_collider_2d.h"

namespace tl {

void RegisterGeometryTypes() { Registry::Register<PolygonCollider2D>("PolygonCollider2D"); }

}  // namespace tl
