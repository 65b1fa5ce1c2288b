#pragma once

// The draw API's value types: what a frame is set up with and what each draw call carries.
// World space is left-handed, y up, +z forward, +x right; angles are degrees; lengths are world units.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/render_math.h"

namespace tl::render {

/// A mesh owned by a renderer; 0 is "no mesh".
struct MeshHandle {
  std::uint32_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(MeshHandle, MeshHandle) = default;
};

/// A texture owned by a renderer; 0 is "no texture" (draws untextured).
struct TextureHandle {
  std::uint32_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(TextureHandle, TextureHandle) = default;
};

/// The built-in meshes, all centred on the origin, sized like the usual editor primitives:
/// box 1 × 1 × 1; sphere diameter 1; cylinder and capsule diameter 1 and height 2 along y;
/// plane 10 × 10 in x/z facing +y.
enum class Primitive { Box, Cylinder, Sphere, Plane, Capsule };

/// Geometry for a run-time mesh. Normals may be left empty (smooth normals are computed);
/// colours may be left empty (white), else they multiply the draw colour per vertex.
/// Triangles are index triples, wound clockwise when seen from the side their normal faces.
struct MeshData {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<Color> colors;
  std::vector<std::uint32_t> indices;
};

struct CameraView {
  Vec3 position{0, 0, 0};
  Quat rotation{1, 0, 0, 0};  ///< the camera looks along its rotated +z, with its rotated +y up
  float verticalFov = 60.0f;  ///< degrees, full angle
  float nearClip = 0.3f;
  float farClip = 1000.0f;
};

struct DirectionalLight {
  Vec3 direction{-0.35f, -1.0f, 0.45f};  ///< the way the light travels; need not be unit length
  Color color = Color::Hex(0xFFF6E8);
  float intensity = 0.85f;
};

/// Hemispheric ambient: surfaces facing up get `sky`, facing down get `ground`, blended between.
struct AmbientLight {
  Color sky = Color::Hex(0xD8E8FF);
  Color ground = Color::Hex(0x8A8070);
  float intensity = 0.55f;
};

/// Distance fog towards `color`, none before `start`, full at `end`; off when end <= start.
struct Fog {
  Color color = Color::Hex(0xBFDFF5);
  float start = 0.0f;
  float end = 0.0f;
};

struct FrameSetup {
  CameraView camera{};
  Color clearColor = Color::Hex(0xBFDFF5);
  DirectionalLight light{};
  AmbientLight ambient{};
  Fog fog{};
  float vignette = 0.18f;  ///< darkening of the screen's corners over the 3D layer, 0 = none
};

/// A lit mesh with one colour (times the mesh's vertex colours).
struct MeshDraw {
  MeshHandle mesh{};
  Mat4 model{1.0f};  ///< local to world
  Color color{};
};

/// A quad at `position` that always faces the camera.
struct SpriteDraw {
  Vec3 position{0, 0, 0};
  Vec2 size{1, 1};  ///< world units
  Color color{};
  TextureHandle texture{};  ///< none: a plain coloured shape
  bool round = false;     ///< without a texture: a disc instead of a square
  float rotation = 0.0f;  ///< degrees, about the view direction
};

/// A round tube through a polyline; the points live in the draw list (see DrawList::RopePoints).
struct RopeDraw {
  std::uint32_t firstPoint = 0;
  std::uint32_t pointCount = 0;
  float radius = 0.05f;
  Color color{};
};

/// A soft round billboard.
struct ParticleDraw {
  Vec3 position{0, 0, 0};
  float size = 0.2f;  ///< world units, diameter
  Color color{};
};

/// A dark translucent disc lying on the ground, soft towards its rim.
struct ShadowDraw {
  Vec3 center{0, 0, 0};  ///< on the ground surface
  Vec2 size{1.5f, 3};    ///< world units: x = width, y = length along the yawed +z
  float yaw = 0.0f;     ///< degrees about +y
  float opacity = 0.35f;
};

// ---- the screen-space interface layer, drawn over the 3D in call order ----

/// A filled rectangle with rounded corners, an optional border and an optional feathered edge (for shadows).
struct RectDraw {
  ScreenRect rect{};
  Color color{};
  float cornerRadius = 0.0f;  ///< pixels, clamped to half the shorter side
  float borderWidth = 0.0f;   ///< pixels, drawn inside the rectangle
  Color borderColor{};
  float softness = 0.0f;      ///< pixels of feathering outside the edge, 0 = crisp (antialiased)
};

enum class FillDirection { LeftToRight, BottomToTop };

/// A textured rectangle, tinted, drawn filled up to a fraction.
struct ImageDraw {
  ScreenRect rect{};
  TextureHandle texture{};  ///< none: the tint alone
  Color tint{};
  float fill = 1.0f;  ///< fraction in [0, 1]; values beyond are clamped, NaN draws nothing
  FillDirection fillDirection = FillDirection::LeftToRight;
  float cornerRadius = 0.0f;
};

enum class TextAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

/// UTF-8 text laid out inside `box` (lines may overflow it; nothing is clipped).
struct TextDraw {
  std::string text;
  ScreenRect box{};
  float size = 32.0f;  ///< font size in pixels (the em height)
  Color color{};
  TextAlign align = TextAlign::Left;
  VerticalAlign verticalAlign = VerticalAlign::Top;
  bool wrap = false;  ///< break lines to fit box.width
};

/// Limits the interface draws that follow to a rectangle until the matching pop (nests by intersection).
struct ClipPush {
  ScreenRect rect{};
};
struct ClipPop {};

}  // namespace tl::render
