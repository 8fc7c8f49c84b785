/*
 * Parses exactly three dot-separated decimal numbers, refusing empty parts, leading zeros, values
 * beyond 32 bits, extra text and a fourth part.
 */
#include "lib/version.hpp"

#include <array>
#include <charconv>
#include <limits>

namespace tarnwick {
namespace {

// Reads one numeric identifier and the separator after it, if any.
std::optional<std::uint32_t> readNumber(std::string_view& text, bool last) {
  const auto end = last ? text.size() : text.find('.');
  // No dot left before the last part ("1.2") or an empty part ("1..2") fails.
  if (end == std::string_view::npos || end == 0) {
    return std::nullopt;
  }
  const auto digits = text.substr(0, end);
  // "02" is refused, while a lone "0" passes.
  if (digits.size() > 1 && digits.front() == '0') {
    return std::nullopt;
  }
  std::uint32_t value = 0;
  const auto [rest, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc{} || rest != digits.data() + digits.size()) {
    return std::nullopt;
  }
  text.remove_prefix(last ? end : end + 1);
  return value;
}

}  // namespace

std::optional<Version> parseVersion(std::string_view text) {
  std::array<std::uint32_t, 3> parts{};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const auto number = readNumber(text, i + 1 == parts.size());
    if (!number) {
      return std::nullopt;
    }
    parts.at(i) = *number;
  }
  return Version{parts[0], parts[1], parts[2]};
}

}  // namespace tarnwick
