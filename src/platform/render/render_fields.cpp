/*
 * Reads colours from field data, either as hex text or as an array of numbers. Both ways collect
 * channels in a local array that starts at 1, so a missing alpha means opaque and a failed read
 * leaves the output untouched.
 */
#include "platform/render/render_fields.h"

#include <cctype>

namespace tl {
namespace {

int HexDigit(char c) {
  // The cast below matters because tolower is undefined for negative char values.
  if (c >= '0' && c <= '9') return c - '0';
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
  return -1;
}

bool ReadHexColor(const std::string& text, render::Color& out) {
  // Only 7 or 9 characters pass, so the digits after "#" come in full pairs and text[i + 1] stays
  // in range.
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  float channels[4] = {1, 1, 1, 1};
  for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
    const int high = HexDigit(text[i]);
    const int low = HexDigit(text[i + 1]);
    if (high < 0 || low < 0) return false;
    // In "#FF8A3D80", 8A is 8 * 16 + 10 = 138, about 0.54, and 80 is 128, about 0.50.
    channels[c] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  out = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

}  // namespace

bool FieldCodec<render::Color>::Read(const FieldValue& v, render::Color& out, std::string& error) {
  if (v.kind == FieldValue::Kind::String) {
    if (ReadHexColor(v.text, out)) return true;
    error = "expected a colour like \"#FF8A3D\" or \"#FF8A3D80\", got \"" + v.text + "\"";
    return false;
  }
  if (!detail::Expect(v, FieldValue::Kind::Array, "a colour", error)) return false;
  if (v.items.size() != 3 && v.items.size() != 4) {
    error = "expected 3 or 4 numbers for a colour, got " + std::to_string(v.items.size());
    return false;
  }
  float channels[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i < v.items.size(); ++i) {
    if (!detail::Expect(v.items[i], FieldValue::Kind::Number, "a number", error)) return false;
    channels[i] = static_cast<float>(v.items[i].number);
  }
  out = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

}  // namespace tl
