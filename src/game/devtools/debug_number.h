#pragma once
// Numbers typed into a DebugInput, read the same way whatever the process locale: white space around, an
// optional sign, digits with ',' between digits of the whole part as a thousands separator (ignored), '.'
// as the decimal separator, an optional exponent (e or E, optional sign, digits). "1,234.5" is 1234.5 and
// "1,5" is 15. Words (NaN, Infinity) are not numbers. A number too large for a float is an infinity with its
// sign; one too small is zero.
#include <cstdint>
#include <optional>
#include <string_view>

namespace tl::game {

std::optional<float> ParseDebugNumber(std::string_view text);

/// `value` rounded to the nearest integer, a half to the even neighbour (2.5 → 2, -2.5 → -2), held to the
/// 32-bit range: beyond it, and for the infinities, the nearer end. NaN gives 0.
int32_t RoundToInt32(float value);

}  // namespace tl::game
