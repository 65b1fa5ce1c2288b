#pragma once

// Designer-field codecs for the renderer's value types:
//   colours: "#RRGGBB", "#RRGGBBAA", or an array of 3 or 4 numbers in [0, 1];
//   primitives: "Box", "Cylinder", "Sphere", "Plane" or "Capsule".

#include <string>

#include "platform/core/fields.h"
#include "platform/render/draw_types.h"

namespace tl {

template <>
struct FieldCodec<render::Color> {
  static constexpr const char* kName = "colour";
  static bool Read(const FieldValue& v, render::Color& out, std::string& error);
};

template <>
struct FieldCodec<render::Primitive> {
  static constexpr const char* kName = "primitive mesh";
  static bool Read(const FieldValue& v, render::Primitive& out, std::string& error);
};

}  // namespace tl
