#include "game/devtools/debug_number.h"

#include <cmath>
#include <limits>
#include <locale>
#include <sstream>
#include <string>

namespace tl::game {

namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

/// Far beyond any float's exponent, so a longer exponent cannot overflow while it is read.
constexpr int kExponentCap = 100000;
/// A power of ten beyond a float's range either way (about 1.4e-45 to 3.4e38): such numbers are settled
/// without reading them.
constexpr int kBeyondFloats = 50;

/// The cleaned number: the whole digits, the fraction digits and the exponent, as written.
struct Decimal {
  std::string whole;
  std::string fraction;
  int exponent = 0;

  bool IsZero() const {
    return whole.find_first_not_of('0') == std::string::npos && fraction.find_first_not_of('0') == std::string::npos;
  }
  /// Where the first digit that is not 0 stands, as a power of ten (the number is not 0).
  int Magnitude() const {
    const size_t lead = whole.find_first_not_of('0');
    if (lead != std::string::npos) return static_cast<int>(whole.size() - lead) - 1 + exponent;
    return -static_cast<int>(fraction.find_first_not_of('0')) - 1 + exponent;
  }
};

/// Reads digits, with ',' allowed between two of them when `thousands` is set.
std::string Digits(std::string_view text, size_t& at, bool thousands) {
  std::string digits;
  while (at < text.size()) {
    const char c = text[at];
    if (IsDigit(c)) {
      digits += c;
    } else if (!(thousands && c == ',' && !digits.empty() && at + 1 < text.size() && IsDigit(text[at + 1]))) {
      break;
    }
    ++at;
  }
  return digits;
}

std::optional<int> Exponent(std::string_view text, size_t& at) {
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  const std::string digits = Digits(text, at, false);
  if (digits.empty()) return std::nullopt;
  int exponent = 0;
  for (char d : digits) exponent = std::min(exponent * 10 + (d - '0'), kExponentCap);
  return negative ? -exponent : exponent;
}

std::optional<Decimal> ReadDecimal(std::string_view text) {
  Decimal number;
  size_t at = 0;
  number.whole = Digits(text, at, true);
  if (at < text.size() && text[at] == '.') number.fraction = Digits(text, ++at, false);
  if (number.whole.empty() && number.fraction.empty()) return std::nullopt;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    const std::optional<int> exponent = Exponent(text, ++at);
    if (!exponent) return std::nullopt;
    number.exponent = *exponent;
  }
  if (at != text.size()) return std::nullopt;
  if (number.whole.empty()) number.whole = "0";
  if (number.fraction.empty()) number.fraction = "0";
  return number;
}

/// The float nearest to `number`, read in the classic locale (the web build's library has no std::from_chars
/// for floats). Beyond a float's range it is an infinity; too small for one, 0.
float ToFloat(const Decimal& number) {
  if (number.IsZero()) return 0.0f;
  const int magnitude = number.Magnitude();
  if (magnitude > kBeyondFloats) return std::numeric_limits<float>::infinity();
  if (magnitude < -kBeyondFloats) return 0.0f;
  std::istringstream in(number.whole + "." + number.fraction + "e" + std::to_string(number.exponent));
  in.imbue(std::locale::classic());
  float value = 0.0f;
  in >> value;
  // The text is a plain number by now, so a failed read is one out of range (C++ libraries differ on
  // whether a subnormal result counts).
  if (in.fail()) return magnitude > 0 ? std::numeric_limits<float>::infinity() : 0.0f;
  return value;
}

}  // namespace

std::optional<float> ParseDebugNumber(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  const std::optional<Decimal> number = ReadDecimal(text);
  if (!number) return std::nullopt;
  const float value = ToFloat(*number);
  return negative ? -value : value;
}
int32_t RoundToInt32(float value) {
  if (std::isnan(value)) return 0;
  constexpr double kAboveMost = 2147483648.0;  // 2^31
  const double x = value;
  if (x >= kAboveMost) return std::numeric_limits<int32_t>::max();
  if (x < -kAboveMost) return std::numeric_limits<int32_t>::min();
  const double below = std::floor(x);
  const double rest = x - below;
  const bool up = rest > 0.5 || (rest == 0.5 && std::fmod(below, 2.0) != 0.0);
  const double rounded = up ? below + 1.0 : below;
  return rounded >= kAboveMost ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(rounded);
}

}  // namespace tl::game
