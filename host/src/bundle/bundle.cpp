/*
 * Looks documents up in the fixed perfect-hash tables and unpacks a document's Brotli stream only
 * when it is read.
 */
#include "bundle/bundle.hpp"

#include "bundle/perfect_hash.hpp"
#include "bundle/unpack.hpp"

namespace tarnwick::bundle {

const Entry* Bundle::find(std::string_view key) const noexcept {
  // bucketOf and slotOf mask with size - 1, which needs tables that are not empty.
  if (seeds_.empty() || slots_.empty()) {
    return nullptr;
  }
  const std::uint32_t seed = seeds_[bucketOf(key, seeds_.size())];
  const std::uint16_t slot = slots_[slotOf(key, seed, slots_.size())];
  // A slot holds index + 1, and 0 marks it free.
  if (slot == 0 || slot > entries_.size()) {
    return nullptr;
  }
  const Entry& entry = entries_[slot - 1];
  // An unknown key still lands in some slot, so only this comparison rejects it.
  return entry.key == key ? &entry : nullptr;
}

std::optional<ByteBuffer> Bundle::read(std::string_view key) const {
  const Entry* entry = find(key);
  if (entry == nullptr) {
    return std::nullopt;
  }
  return unpack(entry->stream);
}

}  // namespace tarnwick::bundle
