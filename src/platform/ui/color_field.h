#pragma once
// Colours in designer data: [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
#include "platform/core/fields.h"
#include "platform/render/render_math.h"

namespace tl {

template <>
struct FieldCodec<render::Color> {
  static constexpr const char* kName = "colour";
  static bool Read(const FieldValue& v, render::Color& out, std::string& error);
};

}  // namespace tl
