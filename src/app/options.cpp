/*
 * Reads a window size strictly: the whole text must be two whole numbers joined by a lowercase x,
 * both within the limits.
 */
#include "app/options.h"

#include <charconv>

namespace tl::program {

namespace {
constexpr int kSmallestSide = 64;
constexpr int kLargestSide = 8192;
}  // namespace

std::optional<std::pair<int, int>> ParseWindowSize(const std::string& text) {
  const char* end = text.data() + text.size();
  int width = 0, height = 0;
  const auto [afterWidth, widthError] = std::from_chars(text.data(), end, width);
  // The end check comes before the character is read, so "1080" alone is refused.
  if (widthError != std::errc() || afterWidth == end || *afterWidth != 'x') return std::nullopt;
  const auto [afterHeight, heightError] = std::from_chars(afterWidth + 1, end, height);
  // Leftover text such as the "px" in "1080x2400px" is refused, as is a number too large for int.
  if (heightError != std::errc() || afterHeight != end) return std::nullopt;
  const auto fits = [](int side) { return side >= kSmallestSide && side <= kLargestSide; };
  if (!fits(width) || !fits(height)) return std::nullopt;
  return std::pair{width, height};
}

}  // namespace tl::program
