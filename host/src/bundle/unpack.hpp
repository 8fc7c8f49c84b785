#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "bundle/byte_buffer.hpp"

namespace tarnwick::bundle {

// Decodes one complete Brotli stream, 4,096 bytes in and out at a time, into a
// buffer that starts at the stream's size. Nothing if the stream is damaged,
// cut short or followed by stray bytes.
std::optional<ByteBuffer> unpack(std::span<const std::uint8_t> stream);

}  // namespace tarnwick::bundle
