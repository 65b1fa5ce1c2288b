#include "platform/ui/markup.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <string>

namespace tl::ui {

namespace {

std::optional<render::Color> ParseColor(std::string_view value) {
  struct Named {
    std::string_view name;
    unsigned rgb;
  };
  static constexpr Named kNames[] = {{"white", 0xFFFFFF}, {"black", 0x000000}, {"red", 0xFF0000},
                                     {"green", 0x00FF00}, {"blue", 0x0000FF}, {"yellow", 0xFFFF00},
                                     {"orange", 0xFFA500}, {"grey", 0x808080}, {"gray", 0x808080}};
  for (const Named& n : kNames)
    if (value == n.name) return render::Color::Hex(n.rgb);
  if (value.size() != 7 && value.size() != 9) return std::nullopt;
  if (value[0] != '#') return std::nullopt;
  unsigned bits = 0;
  const char* first = value.data() + 1;
  const char* last = value.data() + value.size();
  auto [end, error] = std::from_chars(first, last, bits, 16);
  if (error != std::errc() || end != last) return std::nullopt;
  if (value.size() == 7) return render::Color::Hex(bits);
  return render::Color::Hex(bits >> 8, static_cast<float>(bits & 0xFF) / 255.0f);
}

/// A number written plainly ("12", "-3", "12.5", "1e2"). The web build's C++ library has no std::from_chars
/// for floats, so strtof reads a copy that ends in a null; what strtof reads beyond plain numbers (leading
/// blanks or "+", "inf", "nan", hexadecimal) is refused up front.
std::optional<float> ParseNumber(std::string_view text) {
  const bool plainStart = !text.empty() && (text[0] == '-' || text[0] == '.' || (text[0] >= '0' && text[0] <= '9'));
  if (!plainStart || text.find_first_of("xXnN") != std::string_view::npos) return std::nullopt;
  const std::string copy(text);
  char* end = nullptr;
  errno = 0;
  const float number = std::strtof(copy.c_str(), &end);
  if (errno == ERANGE || end != copy.c_str() + copy.size()) return std::nullopt;
  return number;
}

std::optional<float> ParseSize(std::string_view value) {
  const std::optional<float> size = ParseNumber(value);
  if (!size || *size <= 0) return std::nullopt;
  return size;
}

struct Scanner {
  render::Color baseColor;
  float baseSize;
  std::vector<render::Color> colors;
  std::vector<float> sizes;
  std::vector<TextRun> runs;

  render::Color Color() const { return colors.empty() ? baseColor : colors.back(); }
  float Size() const { return sizes.empty() ? baseSize : sizes.back(); }

  void Append(std::string_view piece) {
    if (piece.empty()) return;
    if (!runs.empty() && runs.back().color == Color() && runs.back().size == Size()) {
      runs.back().text.append(piece);
      return;
    }
    runs.push_back({std::string(piece), Color(), Size()});
  }

  /// Applies the tag at `tag` ("<...>") when it is one we know; false leaves it as text.
  bool Apply(std::string_view tag) {
    const std::string_view body = tag.substr(1, tag.size() - 2);
    if (body == "/color") return Pop(colors);
    if (body == "/size") return Pop(sizes);
    if (body.rfind("color=", 0) == 0) {
      auto color = ParseColor(Unquote(body.substr(6)));
      if (!color) return false;
      colors.push_back(*color);
      return true;
    }
    if (body.rfind("size=", 0) == 0) {
      auto size = ParseSize(Unquote(body.substr(5)));
      if (!size) return false;
      sizes.push_back(*size);
      return true;
    }
    return false;
  }

  template <class T>
  static bool Pop(std::vector<T>& stack) {
    if (stack.empty()) return false;  // a stray closing tag stays as text
    stack.pop_back();
    return true;
  }
  static std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') return v.substr(1, v.size() - 2);
    return v;
  }
};

constexpr std::string_view kNoParse = "<noparse>";
constexpr std::string_view kNoParseEnd = "</noparse>";

}  // namespace

std::vector<TextRun> ParseMarkup(std::string_view text, render::Color baseColor, float baseSize) {
  Scanner s{baseColor, baseSize, {}, {}, {}};
  size_t plainStart = 0;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      const size_t close = text.find('>', i);
      if (close != std::string_view::npos && text.find('<', i + 1) > close) {
        // Text before a tag keeps the style it had; merging runs of one style makes this safe for
        // tags that turn out not to be ours.
        s.Append(text.substr(plainStart, i - plainStart));
        plainStart = i;
        if (text.substr(i, close - i + 1) == kNoParse) {
          const size_t end = std::min(text.find(kNoParseEnd, close + 1), text.size());
          s.Append(text.substr(close + 1, end - close - 1));
          i = std::min(end + kNoParseEnd.size(), text.size());
          plainStart = i;
          continue;
        }
        if (s.Apply(text.substr(i, close - i + 1))) {
          i = close + 1;
          plainStart = i;
          continue;
        }
      }
    }
    ++i;
  }
  s.Append(text.substr(plainStart));
  return s.runs;
}

std::string EscapeMarkup(std::string_view text) {
  if (text.find('<') == std::string_view::npos) return std::string(text);
  // A closing noparse inside the text ends ours, shows itself (a stray closing tag stays text) and ours
  // opens again.
  std::string escaped(kNoParse);
  size_t from = 0;
  for (size_t at = text.find(kNoParseEnd); at != std::string_view::npos; at = text.find(kNoParseEnd, from)) {
    escaped.append(text.substr(from, at - from)).append(kNoParseEnd).append(kNoParseEnd).append(kNoParse);
    from = at + kNoParseEnd.size();
  }
  escaped.append(text.substr(from)).append(kNoParseEnd);
  return escaped;
}

std::string StripMarkup(std::string_view text) {
  std::string plain;
  for (const TextRun& run : ParseMarkup(text, {}, 1.0f)) plain += run.text;
  return plain;
}

}  // namespace tl::ui
