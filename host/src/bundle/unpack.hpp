#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tarnwick::bundle {

// Decodes one complete Brotli stream, 4,096 bytes in and out at a time, into a
// buffer that starts at the stream's size. Nothing if the stream is damaged,
// cut short or followed by stray bytes.
std::optional<std::vector<std::uint8_t>> unpack(std::span<const std::uint8_t> stream);

}  // namespace tarnwick::bundle
