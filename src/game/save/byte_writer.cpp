#include "game/save/byte_writer.h"

#include <bit>
#include <cstring>

namespace tl::game::nrbf {

void ByteWriter::I32(std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
                                 static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
  out_.insert(out_.end(), bytes, bytes + 4);
}

void ByteWriter::I32s(std::span<const std::int32_t> values) {
  std::size_t at = out_.size();
  out_.resize(at + 4 * values.size());
  if constexpr (std::endian::native == std::endian::little) {
    // The values are already laid out as the format has them.
    if (!values.empty()) std::memcpy(out_.data() + at, values.data(), 4 * values.size());
    return;
  }
  for (std::int32_t value : values) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) out_[at++] = static_cast<std::uint8_t>(bits >> shift);
  }
}

void ByteWriter::String(std::string_view text) {
  auto length = static_cast<std::uint32_t>(text.size());
  while (length >= 0x80) {
    out_.push_back(static_cast<std::uint8_t>(length | 0x80));
    length >>= 7;
  }
  out_.push_back(static_cast<std::uint8_t>(length));
  // Copied as bytes: inserting chars into a byte vector goes one element at a time.
  const std::size_t at = out_.size();
  out_.resize(at + text.size());
  if (!text.empty()) std::memcpy(out_.data() + at, text.data(), text.size());
}

}  // namespace tl::game::nrbf
