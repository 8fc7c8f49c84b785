#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace tarnwick::bundle {

// Seeded FNV-1a with a final avalanche.
constexpr std::uint32_t keyHash(std::string_view key, std::uint32_t seed) noexcept {
  std::uint32_t hash = 2166136261U ^ seed;
  for (const char c : key) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619U;
  }
  hash ^= hash >> 16U;
  hash *= 0x7feb352dU;
  hash ^= hash >> 15U;
  hash *= 0x846ca68bU;
  hash ^= hash >> 16U;
  return hash;
}

// A perfect hash in two steps (hash and displace): the key's bucket gives the
// seed, the seeded hash gives the key's slot, and no two keys share a slot.
// Both tables have power-of-two sizes; a slot holds the key's index + 1, or 0
// when it is free.
struct PerfectHash {
  std::vector<std::uint32_t> seeds;
  std::vector<std::uint16_t> slots;
};

constexpr std::size_t bucketOf(std::string_view key, std::size_t buckets) noexcept {
  return keyHash(key, 0) & (buckets - 1);
}

constexpr std::size_t slotOf(std::string_view key, std::uint32_t seed, std::size_t slots) noexcept {
  return keyHash(key, seed) & (slots - 1);
}

// Builds the tables for distinct keys; nothing if the keys are not distinct
// or too many.
std::optional<PerfectHash> buildPerfectHash(std::span<const std::string_view> keys);

}  // namespace tarnwick::bundle
