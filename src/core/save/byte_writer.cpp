/*
 * Appends values to out_ in a byte layout that does not depend on the host's byte order.
 */
#include "core/save/byte_writer.h"

namespace tl::nrbf {

void ByteWriter::I32(std::int32_t value) {
  // Lowest byte first: -2 becomes FE FF FF FF.
  const auto bits = static_cast<std::uint32_t>(value);
  const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
                                 static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
  out_.insert(out_.end(), bytes, bytes + 4);
}

void ByteWriter::String(std::string_view text) {
  auto length = static_cast<std::uint32_t>(text.size());
  // Seven bits go in each byte, lowest first, with the high bit set while more follow: 300 becomes
  // AC 02. The length counts bytes, not characters.
  while (length >= 0x80) {
    out_.push_back(static_cast<std::uint8_t>(length | 0x80));
    length >>= 7;
  }
  out_.push_back(static_cast<std::uint8_t>(length));
  out_.insert(out_.end(), text.begin(), text.end());
}

}  // namespace tl::nrbf
