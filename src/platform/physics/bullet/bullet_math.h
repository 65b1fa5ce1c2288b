#pragma once
// Conversions between our math types and Bullet's. Both use the same coordinates (Bullet does not care about
// handedness), so values carry over one to one.
#include <btBulletDynamicsCommon.h>

#include "platform/core/math.h"

namespace tl::physics_detail {

inline btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat FromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform Frame(const Vec3& position, const Quat& rotation) { return btTransform(ToBt(rotation), ToBt(position)); }

}  // namespace tl::physics_detail
