#pragma once
// Parses a save-file stream into its objects. Strict: it knows only the record types and classes that a
// saved record is made of, checks every class's members and types, and checks every length and count
// against the bytes left before it reads on. Throws FormatError on any fault.
#include <cstdint>
#include <span>

#include "game/save/stream_objects.h"

namespace tl::game::nrbf {

/// Fills `stream`, which must be new, with the objects of `bytes`.
void ParseStream(std::span<const std::uint8_t> bytes, ParsedStream& stream);

}  // namespace tl::game::nrbf
