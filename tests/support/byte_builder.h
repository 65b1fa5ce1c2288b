#pragma once
// Spells out save-file bytes in tests, record by record, independently of the game's writer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace tl::testing {

class ByteBuilder {
 public:
  ByteBuilder& U8(std::initializer_list<int> values) {
    for (int value : values) bytes_.push_back(static_cast<std::uint8_t>(value));
    return *this;
  }
  ByteBuilder& I32(std::int32_t value) {
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i)));
    return *this;
  }
  ByteBuilder& I32s(std::initializer_list<std::int32_t> values) {
    for (std::int32_t value : values) I32(value);
    return *this;
  }
  /// A length-prefixed string: 7-bit groups of the byte count, low group first.
  ByteBuilder& Str(std::string_view text) {
    std::uint32_t length = static_cast<std::uint32_t>(text.size());
    do {
      const std::uint8_t group = length & 0x7F;
      length >>= 7;
      bytes_.push_back(length ? (group | 0x80) : group);
    } while (length);
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    return *this;
  }
  ByteBuilder& Strs(std::initializer_list<std::string_view> texts) {
    for (auto text : texts) Str(text);
    return *this;
  }
  ByteBuilder& Append(const std::vector<std::uint8_t>& bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return *this;
  }
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

/// `bytes` with the first occurrence of `from` replaced by `to` (a test failure when there is none).
inline std::vector<std::uint8_t> Replaced(std::vector<std::uint8_t> bytes, const std::vector<std::uint8_t>& from,
                                          const std::vector<std::uint8_t>& to) {
  auto it = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
  EXPECT_NE(it, bytes.end()) << "pattern not found";
  if (it == bytes.end()) return bytes;
  it = bytes.erase(it, it + static_cast<long>(from.size()));
  bytes.insert(it, to.begin(), to.end());
  return bytes;
}

}  // namespace tl::testing
