#pragma once
// Reads the format's basic values from a byte buffer, never past its end. Every failure throws
// FormatError with the offset where it happened; the save-file reader catches it at its boundary.
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tl::game::nrbf {

class FormatError final : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t Offset() const { return offset_; }
  std::size_t Remaining() const { return bytes_.size() - offset_; }

  std::uint8_t U8() {
    Need(1);
    return bytes_[offset_++];
  }
  std::int32_t I32() {
    Need(4);
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(bytes_[offset_ + i]) << (8 * i);
    offset_ += 4;
    return static_cast<std::int32_t>(bits);
  }
  /// A byte that must be 0 or 1.
  bool Bool();
  /// A length-prefixed string, as a view into the bytes being read: the length must fit the bytes left
  /// and the bytes must be valid UTF-8.
  std::string_view StringView();
  /// A length-prefixed string that the caller only compares with names it knows, which are all ASCII: not
  /// checked as UTF-8, since a match is valid and anything else is refused anyway.
  std::string_view NameView();
  /// The bytes of `count` int 32 values, which must fit the bytes left, as a view; decode them with
  /// `AppendI32s`.
  std::span<const std::uint8_t> I32Bytes(std::size_t count);

  /// Throws a FormatError that names the current offset.
  [[noreturn]] void Fail(const std::string& reason) const;

 private:
  // Inline, as every value read passes here; the failure is out of line.
  void Need(std::size_t count) const {
    if (count > Remaining()) Truncated(count);
  }
  [[noreturn]] void Truncated(std::size_t count) const;

  std::span<const std::uint8_t> bytes_;
  std::size_t offset_ = 0;
};

/// Appends the first `count` int 32 values held in `bytes`, which must hold at least that many.
void AppendI32s(std::span<const std::uint8_t> bytes, std::size_t count, std::vector<std::int32_t>& out);

/// Whether `text` is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsValidUtf8(std::string_view text);

}  // namespace tl::game::nrbf
