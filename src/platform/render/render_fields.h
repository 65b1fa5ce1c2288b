#pragma once

// Designer-field codecs for the renderer's value types:
//   colours: "#RRGGBB", "#RRGGBBAA", or an array of 3 or 4 numbers in [0, 1];
//   primitives: "Box", "Cylinder", "Sphere", "Plane" or "Capsule" (or their numbers, 0 to 4).

#include <string>
#include <utility>

#include "platform/core/fields.h"
#include "platform/render/draw_types.h"

namespace tl {

template <>
struct FieldCodec<render::Color> {
  static constexpr const char* kName = "colour";
  static bool Read(const FieldValue& v, render::Color& out, std::string& error);
};

template <>
struct EnumNames<render::Primitive> {
  static constexpr std::pair<const char*, render::Primitive> kNames[] = {
      {"Box", render::Primitive::Box},       {"Cylinder", render::Primitive::Cylinder},
      {"Sphere", render::Primitive::Sphere}, {"Plane", render::Primitive::Plane},
      {"Capsule", render::Primitive::Capsule},
  };
};

}  // namespace tl
