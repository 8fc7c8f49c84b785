#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace tarnwick {

inline constexpr int windowIconSide = 32;
inline constexpr std::size_t windowIconBytes = std::size_t{windowIconSide} * windowIconSide * 4;

// The 32-pixel application icon as rows of 8-bit RGBA pixels, packed into the
// program when it was built.
std::span<const std::uint8_t, windowIconBytes> windowIconRgba() noexcept;

}  // namespace tarnwick
