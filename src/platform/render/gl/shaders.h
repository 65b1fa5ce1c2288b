#pragma once

// Internal to platform/render: the GLSL sources (bodies without the version line). They keep to what both
// GLSL 3.30 core and GLSL ES 3.00 accept.

namespace tl::render::shaders {

// Attribute slots of the lit mesh program.
inline constexpr unsigned kPosition = 0, kNormal = 1, kVertexColor = 2, kModel = 3, kNormalMatrix = 7, kTint = 10;

extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;
extern const char* const kInterfaceVertex;
extern const char* const kInterfaceFragment;
extern const char* const kScreenVertex;
extern const char* const kEdgeFragment;

}  // namespace tl::render::shaders
