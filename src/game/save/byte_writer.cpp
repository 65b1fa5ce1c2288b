/*
 * Appends integers and strings to out_ in the form ByteReader decodes: little-endian int 32
 * values, and strings led by their length in 7-bit groups. Nothing already written is changed, so
 * the order of calls is the order of the bytes.
 */
#include "game/save/byte_writer.h"

#include <bit>

namespace tl::game::nrbf {

void ByteWriter::I32(std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  // Shifting the unsigned copy gives the same bytes for negative values: -2 becomes FE FF FF FF.
  const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
                                 static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
  out_.insert(out_.end(), bytes, bytes + 4);
}

void ByteWriter::I32s(std::span<const std::int32_t> values) {
  if constexpr (std::endian::native == std::endian::little) {
    // The values are already laid out as the format has them: copied as bytes, with no zero-filling first.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(values.data());
    out_.insert(out_.end(), bytes, bytes + 4 * values.size());
    return;
  }
  for (std::int32_t value : values) I32(value);
}

void ByteWriter::String(std::string_view text) {
  auto length = static_cast<std::uint32_t>(text.size());
  // The cast keeps only the low byte, and its high bit says that more follow: 300 writes 0xAC,
  // then 0x02. Lengths below 128 take one byte.
  while (length >= 0x80) {
    out_.push_back(static_cast<std::uint8_t>(length | 0x80));
    length >>= 7;
  }
  out_.push_back(static_cast<std::uint8_t>(length));
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  out_.insert(out_.end(), bytes, bytes + text.size());
}

}  // namespace tl::game::nrbf
