/*
 * Builds hash-and-displace tables. Keys are grouped into buckets by the unseeded hash, then each
 * bucket, fullest first, gets the first seed under which all its keys fall into distinct free
 * slots. The slot table is twice the bucket count, so at most half of it fills, and Bundle::find
 * reads the result.
 */
#include "bundle/perfect_hash.hpp"

#include <algorithm>
#include <bit>
#include <limits>

namespace tarnwick::bundle {

namespace {

// A bucket that no seed up to this bound can place makes the whole build fail.
constexpr std::uint32_t seedsToTry = 1U << 20U;

// Finds a seed that puts every key of the bucket into a free slot of its own.
std::optional<std::uint32_t> placeBucket(std::span<const std::string_view> keys,
                                         const std::vector<std::size_t>& bucket,
                                         std::vector<std::uint16_t>& slots) {
  std::vector<std::size_t> chosen;
  for (std::uint32_t seed = 1; seed < seedsToTry; ++seed) {
    chosen.clear();
    for (const std::size_t key : bucket) {
      const std::size_t slot = slotOf(keys[key], seed, slots.size());
      // chosen catches two keys of the same bucket colliding, since slots are written only once
      // the whole bucket fits. Duplicate keys share a slot under every seed, so they use up all
      // seeds and the build fails.
      if (slots[slot] != 0 || std::find(chosen.begin(), chosen.end(), slot) != chosen.end()) {
        break;
      }
      chosen.push_back(slot);
    }
    if (chosen.size() == bucket.size()) {
      for (std::size_t i = 0; i < bucket.size(); ++i) {
        // index + 1 leaves 0 free to mean an empty slot.
        slots[chosen[i]] = static_cast<std::uint16_t>(bucket[i] + 1);
      }
      return seed;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<PerfectHash> buildPerfectHash(std::span<const std::string_view> keys) {
  // With fewer than 32767 keys, count is at most 32768 and the slot table at most 65536 entries,
  // and each index + 1 fits in uint16.
  if (keys.size() >= std::numeric_limits<std::uint16_t>::max() / 2) {
    return std::nullopt;
  }
  // 5 keys give 8 buckets and 16 slots; no keys give 1 bucket and 2 slots.
  const std::size_t count = std::bit_ceil(std::max<std::size_t>(keys.size(), 1));
  PerfectHash hash{std::vector<std::uint32_t>(count), std::vector<std::uint16_t>(2 * count)};

  std::vector<std::vector<std::size_t>> buckets(count);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    buckets[bucketOf(keys[i], count)].push_back(i);
  }
  std::vector<std::size_t> order(count);
  for (std::size_t i = 0; i < count; ++i) {
    order[i] = i;
  }
  // The fullest buckets are placed first, while most slots are still free.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return buckets[a].size() > buckets[b].size();
  });
  for (const std::size_t bucket : order) {
    if (buckets[bucket].empty()) {
      // Buckets are sorted by size, so the first empty one means the rest are empty; their seeds
      // stay 0.
      break;
    }
    const auto seed = placeBucket(keys, buckets[bucket], hash.slots);
    if (!seed) {
      return std::nullopt;
    }
    hash.seeds[bucket] = *seed;
  }
  return hash;
}

}  // namespace tarnwick::bundle
