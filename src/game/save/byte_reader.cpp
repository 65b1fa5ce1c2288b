/*
 * Decodes integers, booleans and strings from a byte span through one moving offset. A read checks
 * its size against Remaining() before it advances, so the offset cannot pass the end, and a failed
 * check throws through Fail. Strings and int arrays come back as views into the caller's buffer,
 * which must outlive them; AppendI32s turns such an array view into values.
 */
#include "game/save/byte_reader.h"

#include <bit>
#include <cstring>
#include <string_view>

namespace tl::game::nrbf {

void ByteReader::Fail(const std::string& reason) const {
  throw FormatError(reason + " (at byte " + std::to_string(offset_) + ")");
}

void ByteReader::Truncated(std::size_t count) const {
  Fail("truncated: " + std::to_string(count) + " bytes needed, " + std::to_string(Remaining()) + " left");
}

bool ByteReader::Bool() {
  const std::uint8_t value = U8();
  if (value > 1) Fail("boolean byte " + std::to_string(value) + " is neither 0 nor 1");
  return value == 1;
}

std::span<const std::uint8_t> ByteReader::I32Bytes(std::size_t count) {
  // Dividing the bytes left avoids the overflow that 4 * count could have for a huge count. With
  // 10 bytes left, 10 / 4 = 2, so a count of 3 is refused.
  if (count > Remaining() / 4)
    Fail("truncated: " + std::to_string(count) + " int 32 values needed, " + std::to_string(Remaining()) +
         " bytes left");
  const std::span<const std::uint8_t> values = bytes_.subspan(offset_, 4 * count);
  offset_ += 4 * count;
  return values;
}

void AppendI32s(std::span<const std::uint8_t> bytes, std::size_t count, std::vector<std::int32_t>& out) {
  const std::uint8_t* at = bytes.data();
  if constexpr (std::endian::native == std::endian::little) {
    // A zero-fill and a copy, both vectorised, beat decoding value by value.
    const std::size_t first = out.size();
    out.resize(first + count);
    // memcpy must not be given a null pointer even for zero bytes, and an empty vector or span may
    // hold one.
    if (count > 0) std::memcpy(out.data() + first, at, 4 * count);
    return;
  }
  out.reserve(out.size() + count);
  // Bytes are widened to unsigned 32-bit before the shift, as a plain int could overflow into its
  // sign bit at << 24.
  for (std::size_t i = 0; i < count; ++i, at += 4)
    out.push_back(static_cast<std::int32_t>(static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
                                            static_cast<std::uint32_t>(at[2]) << 16 |
                                            static_cast<std::uint32_t>(at[3]) << 24));
}

std::string_view ByteReader::StringView() {
  const std::string_view text = NameView();
  if (!IsValidUtf8(text)) {
    offset_ -= text.size();  // the failure names where the text starts
    Fail("string is not valid UTF-8");
  }
  return text;
}

std::string_view ByteReader::NameView() {
  // At most five 7-bit groups; the fifth may carry only the top three bits of a non-negative int 32.
  std::uint32_t length = 0;
  // The low seven bits come first and a set high bit means another group follows: 0xAC 0x02 gives
  // 0x2C + (2 << 7) = 300.
  for (int group = 0;; ++group) {
    const std::uint8_t byte = U8();
    // This also refuses a fifth byte with its high bit set, so the loop ends here at the latest
    // and the shift stays within 28.
    if (group == 4 && byte > 0x07) Fail("string length does not fit in 31 bits");
    length |= static_cast<std::uint32_t>(byte & 0x7F) << (7 * group);
    if ((byte & 0x80) == 0) break;
  }
  if (length > Remaining())
    Fail("string length " + std::to_string(length) + " is larger than the " + std::to_string(Remaining()) +
         " bytes left");
  const std::string_view text(reinterpret_cast<const char*>(bytes_.data() + offset_), length);
  offset_ += length;
  return text;
}

bool IsValidUtf8(std::string_view text) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  std::size_t i = 0;
  while (i < text.size()) {
    // Most text is ASCII: skip it eight bytes at a time.
    while (text.size() - i >= 8) {
      std::uint64_t eight = 0;
      std::memcpy(&eight, text.data() + i, 8);
      // One of these eight bytes is not ASCII; the byte-wise loop below finds which.
      if ((eight & kHighBits) != 0) break;
      i += 8;
    }
    while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) ++i;
    if (i == text.size()) break;
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte tells how many continuation bytes follow and the smallest code point that needs them.
    std::size_t extra = 0;
    std::uint32_t code = 0;
    std::uint32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
      extra = 1;
      code = lead & 0x1F;
      minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2;
      code = lead & 0x0F;
      minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3;
      code = lead & 0x07;
      minimum = 0x10000;
    } else {
      // Reached by a continuation byte with no lead before it (0x80 to 0xBF) and by 0xF8 and
      // above.
      return false;
    }
    // The bytes left include the lead, hence >=: a three-byte sequence with two bytes left gives 2
    // >= 2 and is refused.
    if (extra >= text.size() - i) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
      code = (code << 6) | (next & 0x3F);
    }
    // The minimum catches overlong forms: C0 80 decodes to 0, which is below 0x80.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

}  // namespace tl::game::nrbf
