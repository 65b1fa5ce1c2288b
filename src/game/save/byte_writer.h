#pragma once
// Appends the format's basic values to a byte buffer: little-endian integers and length-prefixed UTF-8 text.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace tl::game::nrbf {

class ByteWriter {
 public:
  explicit ByteWriter(std::vector<std::uint8_t>& out) : out_(out) {}

  void U8(std::uint8_t value) { out_.push_back(value); }
  void I32(std::int32_t value);
  void I32s(std::span<const std::int32_t> values);
  /// `count` int 32 zeros.
  void ZeroI32s(std::size_t count) { out_.resize(out_.size() + 4 * count, 0); }
  void Bool(bool value) { U8(value ? 1 : 0); }
  /// The byte count as a 7-bit encoded number (low bits first, high bit set on all but the last byte),
  /// then the bytes.
  void String(std::string_view text);
  /// Bytes already encoded.
  void Bytes(std::span<const std::uint8_t> bytes) { out_.insert(out_.end(), bytes.begin(), bytes.end()); }

 private:
  std::vector<std::uint8_t>& out_;
};

}  // namespace tl::game::nrbf
