#include "core/save/byte_writer.h"

namespace tl::nrbf {

void ByteWriter::I32(std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) out_.push_back(static_cast<std::uint8_t>(bits >> shift));
}

void ByteWriter::String(std::string_view text) {
  auto length = static_cast<std::uint32_t>(text.size());
  while (length >= 0x80) {
    out_.push_back(static_cast<std::uint8_t>(length | 0x80));
    length >>= 7;
  }
  out_.push_back(static_cast<std::uint8_t>(length));
  out_.insert(out_.end(), text.begin(), text.end());
}

}  // namespace tl::nrbf
