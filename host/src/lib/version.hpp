#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tarnwick {

// A semantic version: MAJOR.MINOR.PATCH, each a decimal number without
// leading zeros (pre-release and build suffixes are not used here).
struct Version {
  std::uint32_t major = 0;
  std::uint32_t minor = 0;
  std::uint32_t patch = 0;

  friend constexpr bool operator==(const Version&, const Version&) = default;
};

std::optional<Version> parseVersion(std::string_view text);

}  // namespace tarnwick
