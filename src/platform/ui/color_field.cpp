/*
 * Reads a colour from designer data, either a hex string or an array of three or four numbers. A
 * value of any other shape returns false with a message in `error`, and `out` is left as it was.
 */
#include "platform/ui/color_field.h"

#include <charconv>

namespace tl {

bool FieldCodec<render::Color>::Read(const FieldValue& v, render::Color& out, std::string& error) {
  if (v.kind == FieldValue::Kind::String) {
    const std::string& s = v.text;
    unsigned bits = 0;
    // The parse must stop exactly at the end of the string, so "#12345G" is refused although its
    // first five digits are valid hex.
    const bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                     std::from_chars(s.data() + 1, s.data() + s.size(), bits, 16).ptr == s.data() + s.size();
    if (!hex) {
      error = "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + s + "\"";
      return false;
    }
    // With nine characters the lowest byte is alpha: "#FF000080" gives the colour 0xFF0000 and
    // alpha 128/255, about 0.5.
    out = s.size() == 7 ? render::Color::Hex(bits) : render::Color::Hex(bits >> 8, static_cast<float>(bits & 0xFF) / 255.0f);
    return true;
  }
  if (v.kind != FieldValue::Kind::Array || (v.items.size() != 3 && v.items.size() != 4)) {
    error = "expected a colour: [r, g, b], [r, g, b, a] or \"#RRGGBB\"";
    return false;
  }
  // Alpha stays 1 when the array has three items.
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < v.items.size(); ++i) {
    if (v.items[i].kind != FieldValue::Kind::Number) {
      error = "colour channels are numbers from 0 to 1";
      return false;
    }
    channels[i] = static_cast<float>(v.items[i].number);
  }
  out = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

}  // namespace tl
